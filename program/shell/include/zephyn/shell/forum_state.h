// forum_state.h: deriving a forum's actions and pending-offline flags from its files, and the
// recomputation after a session.
#pragma once

#include "zephyn/shell/forum_definition.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zephyn::shell {

// What a forum's files say, as far as its derived flags go.
struct ForumFileState {
  bool sectionNamesExist = false;  // the ".SEC" list has been captured
  bool downloadsMarked = false;    // a library file is marked for download
  bool messagesMarked = false;     // a message is marked for retrieval
  bool messagesQueued = false;     // an outgoing forum message waits in the outbox
  bool patternsPicked = false;     // search patterns are picked for the next scan
  bool messagesWaiting = false;    // captured messages wait to be read offline
};

class ForumFileProbe {
 public:
  virtual ~ForumFileProbe() = default;
  virtual ForumFileState probe(const ForumDefinition& forum) const = 0;
};

// The probe over the files named in forum_files.h, read through the offline store:
//   sections      - FORUM.SEC exists;
//   downloads     - FORUM.LXR holds at least one 4-byte mark;
//   marked        - FORUM.MXS holds at least one 6-byte selection;
//   queued        - FORUM.SND holds a live item line ("~X" and TAB after leading blanks);
//   patterns      - FORUM.LSC and FORUM.LXC both exist;
//   waiting       - FORUM.MSG holds a message header line ("#: ") that is not deleted.
class ForumFilesOnDisk : public ForumFileProbe {
 public:
  ForumFilesOnDisk(std::string programDirectory, ForumDirectories configurationDirectories, bool forumDirectoriesOn);
  ForumFileState probe(const ForumDefinition& forum) const override;
  std::string pathOf(const ForumDefinition& forum, ForumFile file) const;

 private:
  std::string programDirectory_;
  ForumDirectories configuration_;
  bool forumDirectoriesOn_;
};

// The five derived action flags from the files' state; the other seven are never derived.
uint16_t deriveActions(const ForumFileState& state);
// Only "messages" is derived; headers and catalog are never set.
uint8_t derivePendingOffline(const ForumFileState& state);

// Clears the forum's whole action set (chosen flags included) and sets the derived ones.
void recomputeActions(ForumDefinition& forum, const ForumFileProbe& probe);
// The set when the table is built: the derived flags and the chosen ones kept from before.
void deriveOnLoad(ForumDefinition& forum, const ForumFileProbe& probe);
void recomputePendingOffline(ForumDefinition& forum, const ForumFileProbe& probe);

// What kind of session just ended.
enum class SessionKind { Actions, Messages, Mail, Interactive, ChosenScript };

// After "&Actions" (which counts as performing every flag) or "Me&ssages" (the message set),
// each forum whose action set shares a flag with the session's has its actions recomputed;
// other sessions leave the action sets as they are. The pending-offline flags of every forum
// are recomputed after any session, since any session may have captured messages. A forum
// whose actions were recomputed has its chosen flags cleared in `store` too, when one is given.
// `notDone` (by forum name in upper case) holds the flags whose steps the session did not get done: those
// chosen flags stay chosen for the next session.
void recomputeAfterSession(std::vector<ForumDefinition>& forums, SessionKind kind, const ForumFileProbe& probe,
                           const ForumStore* store = nullptr, const std::map<std::string, uint16_t>* notDone = nullptr);

}  // namespace zephyn::shell
