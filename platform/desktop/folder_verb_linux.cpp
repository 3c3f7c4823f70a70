// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/desktop/folder_verb_linux.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QXmlStreamReader>

#include "base/text_escape.h"
#include "base/utf8.h"
#include "platform/desktop/folder_verb.h"

namespace krevona {

namespace folder_verb {

namespace {

constexpr std::string_view kUcaName = "uca.xml";

std::string Home() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return pw->pw_dir;
  return "/";
}

std::string XdgHome(const char* variable, const char* below_home) {
  // The base directory rules ignore a relative value.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  return Home() + below_home;
}

// Characters XML 1.0 cannot hold at all, even escaped.
bool XmlRepresentable(std::string_view s) {
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return IsValidUtf8(s);
}

std::string DoublePercent(std::string_view s) {
  std::string out;
  for (char c : s) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string ScriptText(const std::string& program) {
  // Nautilus and Caja pass the selected names relative to the folder they show, with
  // that folder as the working folder, and no argument for a click on the background.
  return "#!/bin/sh\n"
         "# Krevona File Finder: search the folder picked in the file manager.\n"
         "folder=${1:-.}\n"
         "case $folder in /*) ;; *) folder=$PWD/$folder ;; esac\n"
         "exec " +
         ShellQuote(program) + " \"$folder\"\n";
}

}  // namespace

std::string DataHome() { return XdgHome("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigHome() { return XdgHome("XDG_CONFIG_HOME", "/.config"); }

std::string DesktopExec(std::string_view program) {
  std::string exec = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
    exec += c;
    if (c == '%') exec += '%';
  }
  exec += "\" %f";
  return exec;
}

std::string KeyFileEscape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out += c;
    }
  }
  return out;
}

std::string ShellQuote(std::string_view arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

std::vector<EntryFile> EntryFiles(const std::string& program, const std::string& data_home,
                                  const std::string& config_home) {
  const std::string key(kFolderVerbKey);
  const std::string label(kFolderVerbLabel);
  std::vector<EntryFile> files;

  // A KIO service menu is not an application entry: its MimeType only says which items
  // show the action and never makes it a handler for folders.
  files.push_back({data_home + "/kio/servicemenus/" + key + ".desktop",
                   "[Desktop Entry]\n"
                   "Type=Service\n"
                   "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                   "MimeType=inode/directory;\n"
                   "Actions=" +
                       key +
                       ";\n"
                       "\n"
                       "[Desktop Action " +
                       key +
                       "]\n"
                       "Name=" +
                       label +
                       "\n"
                       "Icon=system-search\n"
                       "Exec=" +
                       KeyFileEscape(DesktopExec(program)) + "\n",
                   0755});
  files.push_back({data_home + "/nautilus/scripts/" + label, ScriptText(program), 0755});
  // Nemo expands %F to the quoted paths and honours %% for a literal percent.
  files.push_back({data_home + "/nemo/actions/" + key + ".nemo_action",
                   "[Nemo Action]\n"
                   "Name=" +
                       label +
                       "\n"
                       "Comment=Search this folder with " +
                       label +
                       "\n"
                       "Exec=" +
                       KeyFileEscape(ShellQuote(DoublePercent(program)) + " %F") +
                       "\n"
                       "Icon-Name=system-search\n"
                       "Selection=s\n"
                       "Extensions=dir;\n",
                   0644});
  files.push_back({config_home + "/caja/scripts/" + label, ScriptText(program), 0755});
  // Thunar runs the command with sh -c after expanding %f to the quoted path and %% to %.
  files.push_back({config_home + "/Thunar/" + std::string(kUcaName),
                   "<action>\n"
                   "\t<icon>system-search</icon>\n"
                   "\t<name>" +
                       label +
                       "</name>\n"
                       "\t<submenu></submenu>\n"
                       "\t<unique-id>" +
                       key +
                       "</unique-id>\n"
                       "\t<command>" +
                       XmlEscape(ShellQuote(DoublePercent(program)) + " %f") +
                       "</command>\n"
                       "\t<description>Search this folder with " +
                       label +
                       "</description>\n"
                       "\t<range></range>\n"
                       "\t<patterns>*</patterns>\n"
                       "\t<directories/>\n"
                       "</action>\n",
                   0644, true});
  return files;
}

namespace {

// Where the parts of a uca.xml lie, in UTF-16 units of its text.
struct UcaLayout {
  struct Span {
    qint64 begin;
    qint64 end;
  };
  qint64 root_open_end = -1;  // just past the root's start tag
  qint64 root_close = -1;     // the root's end tag
  std::vector<Span> ours;     // our own <action> elements, tags included
};

// Reads a uca.xml tag by tag for the layout of its root and of our actions in it.
class UcaScanner {
 public:
  explicit UcaScanner(const QString& text) : text_(text), xml_(text) {}

  // The layout, or nullopt when the text is not a well-formed list of actions.
  std::optional<UcaLayout> Scan() {
    while (!xml_.atEnd()) {
      const auto token = xml_.readNext();
      if (token == QXmlStreamReader::StartElement) {
        if (!StartElement()) return std::nullopt;
      } else if (token == QXmlStreamReader::Characters && in_unique_id_) {
        unique_id_ += xml_.text();
      } else if (token == QXmlStreamReader::EndElement) {
        EndElement();
      }
    }
    if (xml_.hasError() || layout_.root_close < 0) return std::nullopt;
    return layout_;
  }

 private:
  // After an element's start or end tag the reader's offset is just past its '>' (after
  // text it is already past the next '<'), and a tag holds no '<' of its own: so each
  // tag begins at the last '<' before that offset.
  qint64 TagBegin() const {
    return text_.lastIndexOf(QLatin1Char('<'), xml_.characterOffset() - 1);
  }

  // False when the root is not <actions>.
  bool StartElement() {
    ++depth_;
    if (depth_ == 1) {
      if (xml_.name() != QLatin1String("actions")) return false;
      layout_.root_open_end = xml_.characterOffset();
    } else if (depth_ == 2 && xml_.name() == QLatin1String("action")) {
      action_begin_ = TagBegin();
      unique_id_.clear();
    } else if (depth_ == 3 && xml_.name() == QLatin1String("unique-id")) {
      in_unique_id_ = true;
    }
    return true;
  }

  void EndElement() {
    const QLatin1String key(kFolderVerbKey.data(), static_cast<qsizetype>(kFolderVerbKey.size()));
    if (depth_ == 3) in_unique_id_ = false;
    if (depth_ == 2 && xml_.name() == QLatin1String("action") && unique_id_.trimmed() == key)
      layout_.ours.push_back({action_begin_, xml_.characterOffset()});
    if (depth_ == 1) layout_.root_close = TagBegin();
    --depth_;
  }

  const QString& text_;
  QXmlStreamReader xml_;
  UcaLayout layout_;
  int depth_ = 0;
  qint64 action_begin_ = 0;
  bool in_unique_id_ = false;
  QString unique_id_;
};

// The text with our earlier actions taken out and `action` added as the root's last child.
QString WithOurAction(const QString& text, const UcaLayout& layout, const QString& action) {
  QString out;
  if (text.mid(layout.root_open_end - 2, 2) == QLatin1String("/>")) {
    // <actions/>: an empty list written as one tag.
    out = text.left(layout.root_open_end - 2) + QLatin1String(">\n");
    out += action;
    out += QLatin1String("</actions>") + text.mid(layout.root_open_end);
    return out;
  }
  qint64 at = 0;
  for (const UcaLayout::Span& span : layout.ours) {
    out += text.mid(at, span.begin - at);
    at = span.end;
    if (at < text.size() && text[at] == QLatin1Char('\n')) ++at;
  }
  out += text.mid(at, layout.root_close - at);
  if (!out.endsWith(QLatin1Char('\n'))) out += QLatin1Char('\n');
  out += action;
  out += text.mid(layout.root_close);
  return out;
}

}  // namespace

std::optional<std::string> MergeUcaActions(const std::string& existing, const std::string& action) {
  static constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const bool blank = existing.find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank) return std::string(kHeader) + "<actions>\n" + action + "</actions>\n";
  // Offsets of QXmlStreamReader are in UTF-16 units of the text it reads, so the text is
  // cut as a QString and only the cut pieces go back to UTF-8.
  const QString text = QString::fromUtf8(existing.data(), static_cast<qsizetype>(existing.size()));
  if (text.toUtf8() != QByteArray(existing.data(), static_cast<qsizetype>(existing.size())))
    return std::nullopt;
  const std::optional<UcaLayout> layout = UcaScanner(text).Scan();
  if (!layout) return std::nullopt;
  const QString merged = WithOurAction(
      text, *layout, QString::fromUtf8(action.data(), static_cast<qsizetype>(action.size())));
  const QByteArray bytes = merged.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace folder_verb

namespace {

using folder_verb::EntryFile;

// "<path>: <reason>", about path.
Status Failed(const std::string& path, const std::string& reason) {
  return Status::Failure(path + ": " + reason, path);
}

Status Failed(const std::string& path, int error) { return Failed(path, std::strerror(error)); }

// mkdir -p; the system's reason on failure.
Status MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return Failed(part, errno);
    if (slash == std::string::npos) break;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return Failed(folder, errno);
  if (!S_ISDIR(st.st_mode)) return Failed(folder, ENOTDIR);
  return Status::Success();
}

// The whole file; a missing file reads as empty.
Result<std::string> ReadWhole(const std::string& path) {
  std::string content;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Result<std::string>(content) : Failed(path, errno);
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failed(path, error);
    }
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

// Writes to a temporary file beside the target, then renames it over the target, so a
// failure never leaves a half-written entry (or half of the user's uca.xml) behind.
Status WriteReplacing(const std::string& path, const std::string& content, unsigned mode) {
  const std::size_t slash = path.rfind('/');
  std::string temp = path.substr(0, slash + 1) + ".krevona-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failed(path, errno);
  std::size_t done = 0;
  int error = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failed(path, error);
  }
  return Status::Success();
}

Status WriteEntry(const EntryFile& file) {
  const std::string folder = file.path.substr(0, file.path.rfind('/'));
  if (Status made = MakeFolders(folder); !made.ok()) return made;
  if (!file.merge_uca) return WriteReplacing(file.path, file.content, file.mode);
  const Result<std::string> existing = ReadWhole(file.path);
  if (!existing.ok()) return existing.status();
  // A uca.xml we cannot read is the user's: it is kept, and our entry is not added.
  const std::optional<std::string> merged = folder_verb::MergeUcaActions(*existing, file.content);
  if (!merged) return Failed(file.path, "not a well-formed list of actions");
  return WriteReplacing(file.path, *merged, file.mode);
}

}  // namespace

Status RegisterFolderVerb(const std::string& program) {
  // Every entry is tried; the first failure is the one reported.
  Status first_failure;
  for (const EntryFile& file :
       folder_verb::EntryFiles(program, folder_verb::DataHome(), folder_verb::ConfigHome())) {
    // Desktop entries and XML are UTF-8 text; scripts take the path's bytes as they are.
    const bool text_format =
        file.path.ends_with(".desktop") || file.path.ends_with(".nemo_action") || file.merge_uca;
    const Status written = text_format && !folder_verb::XmlRepresentable(program)
                               ? Failed(file.path, "the program path is not UTF-8 text")
                               : WriteEntry(file);
    if (!written.ok() && first_failure.ok()) first_failure = written;
  }
  if (!first_failure.ok()) return first_failure;
  NotifyAssocChanged();
  return Status::Success();
}

std::string OwnProgramPath() {
  std::string path(PATH_MAX, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace krevona
