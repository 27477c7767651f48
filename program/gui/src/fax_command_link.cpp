// fax_command_link.cpp: runs the fax software's command for one exchange while the windows stay live.
#include "zephyn/gui/fax_command_link.h"

#include "zephyn/files/native_path.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace zephyn::gui {

// Runs the named program once with four arguments and waits in a local event loop, so windows go
// on handling events. The end of the process, an error or the timer leaves the loop. A missing
// name, failed start, timeout, crash or nonzero exit code gives nullopt.
std::optional<std::string> CommandFaxLink::exchange(const shell::FaxExchange& e, int timeoutTenths) {
  if (e.application.empty()) return std::nullopt;
  QProcess process;
  QEventLoop wait;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
  QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
  const QString program = QString::fromStdString(files::nativePath(e.application, programDirectory_));
  process.start(program, {QString::fromStdString(e.operation), QString::fromStdString(e.topic),
                          QString::fromStdString(e.item), QString::fromStdString(e.command)});
  if (!process.waitForStarted(-1)) return std::nullopt;
  // Tenths of a second become milliseconds: 50 gives 5000. Time spent starting is not counted.
  limit.start(timeoutTenths * 100);
  // A quit() sent before exec() is lost, so a process that has already ended must not be waited
  // for.
  if (process.state() != QProcess::NotRunning) wait.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    // Lets the killed process end before its QProcess is destroyed.
    process.waitForFinished(-1);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  // An empty string means success without an answer, unlike nullopt.
  if (e.operation != "REQUEST") return std::string();
  const QByteArray out = process.readAllStandardOutput();
  // Only the first line counts: "OK\r\nmore" gives "OK".
  return out.left(out.indexOf('\n') < 0 ? out.size() : out.indexOf('\n')).trimmed().toStdString();
}

}  // namespace zephyn::gui
