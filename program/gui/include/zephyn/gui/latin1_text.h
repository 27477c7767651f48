// latin1_text.h: the byte texts of captures and settings shown in widgets and read back, one byte per character.
#pragma once

#include <QString>

#include <string>

namespace zephyn::gui {

inline QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string latin1Bytes(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace zephyn::gui
