// prompter.h: Prompter, how the cores ask the person: question boxes with a button set, and file choices.
// The shell, the builder, the offline cores and the online engine all ask through this one interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephyn::prompt {

enum class PromptIcon { None, Information, Question, Exclamation, Stop };

// The file dialog's modes: an existing file, a new file (an existing one only after "&Replace"),
// or a file to replace or append to.
enum class FileMode { Open, SaveNew, SaveOrAppend };

struct FileRequest {
  std::string specification;     // may carry a directory; empty means "*" + the default extension
  std::string defaultExtension;  // ".CFG", ".SCR", ...
  std::string title;             // "Open Configuration"
  std::string label;             // "File Name:"
  FileMode mode = FileMode::Open;
};

struct FileAnswer {
  std::string path;     // the full (native) file name
  bool append = false;  // SaveOrAppend: "&Append" was chosen
};

// The GUI answers with its dialogs; tests and headless runs answer from a script. Every implementation
// answers both: there is no default answer (a question nobody handles must not pick a button by itself).
class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows the question box; returns the 1-based position of the pressed button in `buttons`, 0 when no
  // button was pressed (nobody there to press one).
  virtual int ask(std::string_view title, std::string_view message, std::string_view buttons,
                  PromptIcon icon = PromptIcon::None) = 0;
  // Nothing when the person cancelled.
  virtual std::optional<FileAnswer> chooseFile(const FileRequest& request) = 0;
};

}  // namespace zephyn::prompt
