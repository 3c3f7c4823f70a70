// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The folder context-menu entry: each file manager's file, checked by running what that
// file manager would run (gio for the desktop-entry form, sh for scripts and for the
// shell commands after the field-code expansion those file managers do).
#include <algorithm>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/folder_verb.h"
#include "platform/desktop/folder_verb_linux.h"
#include "session_tools.h"

namespace krevona::testing {
namespace {

// What a key file reader makes of a value.
std::string KeyFileValue(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return {};
  const std::size_t begin = at + key.size() + 2;
  const std::string raw = text.substr(begin, text.find('\n', begin) - begin);
  std::string value;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      value += raw[i];
      continue;
    }
    const char c = raw[++i];
    value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return value;
}

// A file manager's field-code expansion: %<code> becomes the quoted folder, %% a '%'.
std::string Expand(const std::string& command, char code, const std::string& folder) {
  std::string out;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size()) {
      const char c = command[++i];
      out += c == code ? "'" + folder + "'" : std::string(1, c);
    } else {
      out += command[i];
    }
  }
  return out;
}

std::string XmlText(const std::string& xml, const std::string& element) {
  const std::size_t open = xml.rfind("<" + element + ">");
  if (open == std::string::npos) return {};
  const std::size_t begin = open + element.size() + 2;
  std::string text = xml.substr(begin, xml.find("</" + element + ">", begin) - begin);
  for (auto [entity, ch] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t p; (p = text.find(entity)) != std::string::npos;)
      text.replace(p, std::string(entity).size(), ch);
  }
  return text;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class FolderVerbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteRecorder(program_, record_);
    WriteRecorder(bin_ / "kbuildsycoca6", sycoca_record_);
    MakeFolders(folder_);
  }

  EnvChanges Env() const {
    return {{"HOME", dir_ / "home"},
            {"XDG_DATA_HOME", data_},
            {"XDG_CONFIG_HOME", config_},
            {"PATH", bin_.path() + ":" + std::getenv("PATH")}};
  }
  ProcessResult Add(const std::string& program) {
    return RunProgram({KREVONA_PROBE, "verb", program}, Env());
  }
  // Runs a command line the way the file managers do, and gives what the program got.
  std::vector<std::string> RunShell(const std::string& command) {
    std::remove(record_.c_str());
    const ProcessResult r = RunProgram({"/bin/sh", "-c", command});
    EXPECT_EQ(r.exit_code, 0) << command << "\n" << r.err;
    return Recorded(record_);
  }

  TempDir dir_;
  TempDir bin_;
  std::string data_ = dir_ / "data", config_ = dir_ / "config";
  // A program path with everything a quoting rule can trip over.
  std::string program_ = dir_ / R"(my apps/it's "quoted" $HOME `x` back\slash 100%/finder rec)";
  std::string record_ = dir_ / "program.record";
  std::string sycoca_record_ = dir_ / "sycoca.record";
  std::string folder_ = dir_ / "picked folder \xC3\xA9";
};

TEST_F(FolderVerbTest, EveryFileManagerRunsTheProgramWithTheFolder) {
  const ProcessResult r = Add(program_);
  ASSERT_EQ(r.out, "ok\n") << r.err;
  const std::vector<std::string> want{folder_};

  // Dolphin: a service menu with its run bit, in desktop-entry quoting.
  const std::string dolphin_path = data_ + "/kio/servicemenus/KrevonaFileFinder.desktop";
  const std::string dolphin = ReadFile(dolphin_path).value_or("");
  EXPECT_NE(dolphin.find("\nName=Krevona File Finder\n"), std::string::npos) << dolphin;
  EXPECT_NE(dolphin.find("\nExec=\"" + dir_.path() +
                         "/my apps/it's \\\\\"quoted\\\\\" \\\\$HOME \\\\`x\\\\` "
                         "back\\\\\\\\slash 100%%/finder rec\" %f\n"),
            std::string::npos)
      << dolphin;
  struct stat st;
  ASSERT_EQ(::stat(dolphin_path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // The same Exec in an application entry, launched by GLib's desktop-entry launcher.
  if (const auto gio = FindProgram("gio")) {
    // GLib looks for the Exec program before expanding %%, so it cannot load an entry
    // whose program path holds a '%'; every other awkward character stays in.
    const std::string launched_program = dir_ / R"(other apps/it's "quoted" $HOME `x` b\s/finder)";
    WriteRecorder(launched_program, record_);
    ASSERT_EQ(Add(launched_program).out, "ok\n");
    const std::string launched_entry =
        ReadFile(data_ + "/kio/servicemenus/KrevonaFileFinder.desktop").value_or("");
    const std::string exec_line = launched_entry.substr(launched_entry.find("\nExec=") + 1);
    const std::string entry = dir_ / "launch/check.desktop";
    WriteFile(entry, "[Desktop Entry]\nType=Application\nName=Check\n" + exec_line);
    std::remove(record_.c_str());
    const ProcessResult launched = RunProgram({*gio, "launch", entry, folder_});
    EXPECT_EQ(launched.exit_code, 0) << launched.err;
    ASSERT_TRUE(WaitForContent(record_));
    EXPECT_EQ(Recorded(record_), want);
  }

  // Nautilus and Caja: scripts named by the label; a relative name is made absolute.
  for (const std::string& script : {data_ + "/nautilus/scripts/Krevona File Finder",
                                    config_ + "/caja/scripts/Krevona File Finder"}) {
    ASSERT_EQ(::stat(script.c_str(), &st), 0) << script;
    EXPECT_NE(st.st_mode & 0100, 0u) << script;
    EXPECT_EQ(RunShell("'" + script + "' '" + folder_ + "'"), want) << script;
    EXPECT_EQ(RunShell("cd '" + dir_.path() + "' && '" + script + "' 'picked folder \xC3\xA9'"),
              want)
        << script;
  }

  // Nemo: %F expands to the quoted paths.
  const std::string nemo =
      ReadFile(data_ + "/nemo/actions/KrevonaFileFinder.nemo_action").value_or("");
  EXPECT_EQ(KeyFileValue(nemo, "Name"), "Krevona File Finder");
  EXPECT_EQ(KeyFileValue(nemo, "Extensions"), "dir;");
  EXPECT_EQ(RunShell(Expand(KeyFileValue(nemo, "Exec"), 'F', folder_)), want);

  // Thunar: sh -c after %f is expanded.
  const std::string uca = ReadFile(config_ + "/Thunar/uca.xml").value_or("");
  EXPECT_EQ(XmlText(uca, "name"), "Krevona File Finder");
  EXPECT_NE(uca.find("<directories/>"), std::string::npos);
  EXPECT_EQ(RunShell(Expand(XmlText(uca, "command"), 'f', folder_)), want);

  // The desktop was told; nothing became an application entry.
  EXPECT_TRUE(WaitForContent(sycoca_record_));
  EXPECT_FALSE(Exists(data_ + "/applications"));
}

TEST_F(FolderVerbTest, ThunarKeepsTheUsersActionsAndReplacesOurs) {
  const std::string users_action =
      "<action>\n\t<icon>utilities-terminal</icon>\n\t<name>Open Terminal &amp; Here</name>\n"
      "\t<unique-id>1111-1</unique-id>\n\t<command>exo-open --working-directory %f</command>\n"
      "\t<description>Mine</description>\n\t<patterns>*</patterns>\n"
      "\t<startup-notify/>\n\t<directories/>\n</action>\n";
  const std::string uca_path = config_ + "/Thunar/uca.xml";
  WriteFile(uca_path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- mine -->\n<actions>\n" +
                          users_action +
                          "<action><name>Old</name><unique-id>KrevonaFileFinder</unique-id>"
                          "<command>/old/place %f</command><directories/></action>\n</actions>\n");
  const std::string moved = dir_ / "moved/finder";
  WriteRecorder(moved, record_);
  ASSERT_EQ(Add(program_).out, "ok\n");
  ASSERT_EQ(Add(moved).out, "ok\n");

  const std::string uca = ReadFile(uca_path).value_or("");
  EXPECT_NE(uca.find("<!-- mine -->\n<actions>\n" + users_action), std::string::npos) << uca;
  EXPECT_EQ(Count(uca, "<unique-id>KrevonaFileFinder</unique-id>"), 1u) << uca;
  EXPECT_EQ(uca.find("/old/place"), std::string::npos) << uca;
  EXPECT_EQ(RunShell(Expand(XmlText(uca, "command"), 'f', folder_)),
            std::vector<std::string>{folder_});
  if (const auto xmllint = FindProgram("xmllint")) {
    const ProcessResult lint = RunProgram({*xmllint, "--noout", uca_path});
    EXPECT_EQ(lint.exit_code, 0) << lint.err;
  }
  // The other files follow the move too.
  const std::string dolphin =
      ReadFile(data_ + "/kio/servicemenus/KrevonaFileFinder.desktop").value_or("");
  EXPECT_NE(dolphin.find("\nExec=\"" + moved + "\" %f\n"), std::string::npos) << dolphin;
}

TEST_F(FolderVerbTest, FoldersStayWithTheirDefaultProgram) {
  const auto xdg_mime = FindProgram("xdg-mime");
  if (!xdg_mime) GTEST_SKIP() << "needs xdg-mime";
  auto query = [&] {
    return RunProgram({*xdg_mime, "query", "default", "inode/directory"}, Env()).out;
  };
  const std::string before = query();
  ASSERT_EQ(Add(program_).out, "ok\n");
  EXPECT_EQ(query(), before);
}

TEST_F(FolderVerbTest, FailureIsReportedAndNothingIsNotified) {
  WriteFile(config_, "a file where a folder should be");
  const ProcessResult r = Add(program_);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out.rfind("error: " + config_, 0), 0u) << r.out;
  // The file managers that could be served were.
  EXPECT_TRUE(Exists(data_ + "/kio/servicemenus/KrevonaFileFinder.desktop"));
  EXPECT_FALSE(Exists(sycoca_record_));
}

TEST_F(FolderVerbTest, AMalformedUcaXmlIsLeftAlone) {
  const std::string uca_path = config_ + "/Thunar/uca.xml";
  const std::string broken = "<actions><action><name>half";
  WriteFile(uca_path, broken);
  const ProcessResult r = Add(program_);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(ReadFile(uca_path), broken);
}

TEST_F(FolderVerbTest, TheDesktopCachesAreRebuilt) {
  // Only a user applications folder that exists gets its cache rebuilt.
  MakeFolders(data_ + "/applications");
  const std::string udd_record = dir_ / "udd.record";
  WriteRecorder(bin_ / "update-desktop-database", udd_record);
  WriteRecorder(bin_ / "kbuildsycoca5", sycoca_record_);
  ASSERT_EQ(Add(program_).out, "ok\n");
  ASSERT_TRUE(WaitForContent(udd_record));
  EXPECT_EQ(Recorded(udd_record), (std::vector<std::string>{"-q", data_ + "/applications"}));
  // kbuildsycoca6 and kbuildsycoca5 each ran once, with no argument (one empty record).
  for (int i = 0; i < 500 && ReadFile(sycoca_record_).value_or("").size() < 2; ++i) usleep(10000);
  EXPECT_EQ(ReadFile(sycoca_record_), std::string("\0\0", 2));
}

TEST(FolderVerb, OwnProgramPathIsThisProgram) {
  const std::string self = OwnProgramPath();
  EXPECT_EQ(self.front(), '/');
  EXPECT_TRUE(self.ends_with("/krevona_desktop_tests")) << self;
}

TEST(FolderVerbFormat, QuotingRules) {
  using folder_verb::DesktopExec, folder_verb::KeyFileEscape, folder_verb::ShellQuote;
  EXPECT_EQ(DesktopExec("/opt/a b/f"), "\"/opt/a b/f\" %f");
  EXPECT_EQ(DesktopExec("/o/\"`$\\%"), "\"/o/\\\"\\`\\$\\\\%%\" %f");
  EXPECT_EQ(KeyFileEscape(" a\\b\nc\td"), "\\sa\\\\b\\nc\\td");
  EXPECT_EQ(ShellQuote("/it's"), "'/it'\\''s'");
  EXPECT_EQ(ShellQuote("/$x `y` \"z\""), "'/$x `y` \"z\"'");
}

TEST(FolderVerbFormat, UcaMergeKeepsAnEmptyListWellFormed) {
  EXPECT_EQ(folder_verb::MergeUcaActions("<?xml version=\"1.0\"?>\n<actions/>\n", "<action/>\n"),
            "<?xml version=\"1.0\"?>\n<actions>\n<action/>\n</actions>\n");
  EXPECT_EQ(folder_verb::MergeUcaActions("<other/>", "<action/>\n"), std::nullopt);
}

}  // namespace
}  // namespace krevona::testing
