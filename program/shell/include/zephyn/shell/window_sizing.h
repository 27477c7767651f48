// window_sizing.h: the "WINDOW SIZING" values: window state and size, text-area fonts, and what to do with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephyn::shell {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// "state;width;height;" (state 0 normal, 2 maximized).
struct WindowSize {
  int state = 0;
  int width = 0;
  int height = 0;
};
std::optional<WindowSize> parseWindowSize(std::string_view value);
std::string formatWindowSize(const WindowSize& size);

// What restoreWindow does with a stored value: a maximized window is only maximized; otherwise
// a valid normal size is applied, else the designed size stays; the window is then centred.
struct WindowRestore {
  enum Action { Maximize, Resize, KeepDesigned } action = KeepDesigned;
  int width = 0, height = 0;
  bool centre = true;
};
WindowRestore restoreDecision(const std::optional<WindowSize>& stored);

// What saveWindow writes: only a window in its normal state is remembered (so the state written
// is always 0); a minimized or maximized window keeps its previous entry.
std::optional<std::string> windowSizeToSave(WindowState state, int width, int height);

// "bold;italic;font name;size;" of a text area; applied only with a name and a size of 6 to 18.
struct TextAreaFont {
  bool bold = false;
  bool italic = false;
  std::string name;
  int size = 0;
};
std::optional<TextAreaFont> parseTextAreaFont(std::string_view value);  // nothing when not to be applied

}  // namespace zephyn::shell
