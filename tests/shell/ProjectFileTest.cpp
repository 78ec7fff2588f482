// Project files and the user buttons: the 20-line file byte for byte, reading
// short, long and foreign files, the File menu's dialogs and questions.
#include "shell/ProjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "monitor/TempDir.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class ProjectFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::FakeHost host;
  UserButtons b;
};

TEST_F(ProjectFileTest, WrittenByteForByteAndReadBack) {
  AssignToButton(b, 1, "\\0538007901", "GA1 100%");
  AssignToButton(b, 9, "", "Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €" in the 8-bit code page
  b.ProjectFileName = dir.File("p.hvd");
  SaveProject(b);
  EXPECT_FALSE(b.ProjectModified);
  std::string expected = "Zelvo Diagnostic Utility File\r\nFile Version 1.0\r\nGA1 100%\r\n\\0538007901\r\n";
  for (int n = 2; n <= 8; ++n) expected += "User " + std::to_string(n) + "\r\n\r\n";
  expected += "Caf\xE9 \x80\r\n\r\n";
  EXPECT_EQ(ReadAll(b.ProjectFileName), expected);
  EXPECT_FALSE(std::filesystem::exists(b.ProjectFileName + ".tmp~"));

  UserButtons back;
  back.ProjectFileName = b.ProjectFileName;
  ASSERT_TRUE(OpenProject(back, host));
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(back.Button[i].Caption, b.Button[i].Caption);
    EXPECT_EQ(back.Button[i].Command, b.Button[i].Command);
  }
  EXPECT_FALSE(back.ProjectModified);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ProjectFileTest, ShortLongAndForeignFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string caption1, command1, caption9, command9;
  };
  std::string twenty = "t\r\nv\r\n";
  for (int n = 1; n <= 9; ++n) twenty += "C" + std::to_string(n) + "\r\nX" + std::to_string(n) + "\r\n";
  const Case cases[] = {
      // Only the two heading lines: the nine defaults.
      {"two lines", "Zelvo Diagnostic Utility File\r\nFile Version 1.0\r\n", "User 1", "", "User 9", ""},
      {"empty file", "", "User 1", "", "User 9", ""},
      // A caption without its command at the end of the file.
      {"odd", "a\r\nb\r\nOnly\r\n", "Only", "", "User 9", ""},
      // More lines than twenty: the rest is ignored.
      {"more lines", twenty + "extra\r\nlines\r\n", "C1", "X1", "C9", "X9"},
      // Line feeds alone, and the last line without an ending.
      {"bare LF", "t\nv\nA\nB", "A", "B", "User 9", ""},
      // Bytes of the 8-bit code page, including the ones it leaves undefined.
      {"code page", "t\r\nv\r\n\x93q\x94\r\n\x81\x8D\xFF\r\n", "\xE2\x80\x9Cq\xE2\x80\x9D", "\xC2\x81\xC2\x8D\xC3\xBF",
       "User 9", ""},
  };
  for (const Case& c : cases) {
    UserButtons u;
    u.ProjectFileName = dir.File("case.hvd");
    WriteAll(u.ProjectFileName, c.bytes);
    ASSERT_TRUE(OpenProject(u, host)) << c.name;
    EXPECT_EQ(u.Button[0].Caption, c.caption1) << c.name;
    EXPECT_EQ(u.Button[0].Command, c.command1) << c.name;
    EXPECT_EQ(u.Button[8].Caption, c.caption9) << c.name;
    EXPECT_EQ(u.Button[8].Command, c.command9) << c.name;
  }
  EXPECT_TRUE(host.messages.empty());
  // Undefined code-page bytes survive a save unchanged.
  UserButtons u;
  u.ProjectFileName = dir.File("case.hvd");
  ASSERT_TRUE(OpenProject(u, host));
  SaveProject(u);
  EXPECT_NE(ReadAll(u.ProjectFileName).find("\x81\x8D\xFF\r\n"), std::string::npos);
}

TEST_F(ProjectFileTest, ReadErrors) {
  // A missing file, and a file whose fourth line is far too long for a
  // command: the warning, no file in use, buttons read before it kept.
  b.ProjectFileName = dir.File("missing.hvd");
  EXPECT_FALSE(OpenProject(b, host));
  EXPECT_EQ(b.ProjectFileName, "");
  b.ProjectFileName = dir.File("long.hvd");
  WriteAll(b.ProjectFileName, "t\r\nv\r\nFirst\r\n" + std::string(5000, 'A') + "\r\n");
  b.Button[0].Caption = "old";
  EXPECT_FALSE(OpenProject(b, host));
  EXPECT_EQ(b.ProjectFileName, "");
  EXPECT_EQ(b.Button[0].Caption, "old");
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(host.messages[0].Text, "Cannot open file : " + dir.File("missing.hvd"));
  EXPECT_EQ(host.messages[1].Text, "Line 4 is longer than 1024 characters : " + dir.File("long.hvd"));
  // A folder, and a large file with no line ends at all.
  b.ProjectFileName = dir.Path();
  EXPECT_FALSE(OpenProject(b, host));
  b.ProjectFileName = dir.File("big.hvd");
  WriteAll(b.ProjectFileName, std::string(200000, 'x'));
  EXPECT_FALSE(OpenProject(b, host));
  ASSERT_EQ(host.messages.size(), 4u);
  EXPECT_EQ(host.messages[2].Text, "Cannot open file : " + dir.Path());
  EXPECT_EQ(host.messages[3].Text, "Line 1 is longer than 1024 characters : " + dir.File("big.hvd"));
  // An overlong caption in button 2 after a good button 1: button 1 is read.
  b.ProjectFileName = dir.File("long2.hvd");
  WriteAll(b.ProjectFileName, "t\r\nv\r\nOne\r\n1\r\n" + std::string(2000, 'c') + "\r\n");
  EXPECT_FALSE(OpenProject(b, host));
  EXPECT_EQ(b.Button[0].Caption, "One");
  EXPECT_TRUE(b.ProjectModified);
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFileAndTheQuestion) {
  b.ProjectFileName = dir.File("keep.hvd");
  SaveProject(b);
  const std::string before = ReadAll(b.ProjectFileName);
  AssignToButton(b, 2, "\\05380001FF", "off");
  // The temporary file cannot be made: a folder of that name is in the way.
  std::filesystem::create_directory(b.ProjectFileName + ".tmp~");
  EXPECT_THROW(SaveProject(b), std::runtime_error);
  EXPECT_TRUE(b.ProjectModified);
  EXPECT_EQ(ReadAll(b.ProjectFileName), before);
  // The close question: Yes tries to save, fails, reports it and asks
  // again; Cancel then keeps the program running.
  host.answers = {MsgResult::Yes, MsgResult::Ok, MsgResult::Cancel};
  EXPECT_FALSE(ProjectCloseQuery(b, host));
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[0].Text, "Zelvo Diagnostic Utility data has changed.\nDo you want to save the data ?");
  EXPECT_EQ(host.messages[0].Buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(host.messages[1].Icon, MsgIcon::Error);
  EXPECT_EQ(host.messages[2].Text, host.messages[0].Text);
}

TEST_F(ProjectFileTest, CloseQuestion) {
  EXPECT_TRUE(ProjectCloseQuery(b, host));  // nothing changed: no question
  EXPECT_TRUE(host.messages.empty());
  AssignToButton(b, 1, "\\0538007901", "on");
  host.answers = {MsgResult::No};
  EXPECT_TRUE(ProjectCloseQuery(b, host));
  host.answers = {MsgResult::Cancel};
  EXPECT_FALSE(ProjectCloseQuery(b, host));
  // Yes with no file: the save dialog; cancelled, so the question comes again.
  host.answers = {MsgResult::Yes, MsgResult::No};
  host.inputs = {std::nullopt};
  EXPECT_TRUE(ProjectCloseQuery(b, host));
  EXPECT_EQ(host.messages.size(), 4u);
  // Yes with a name: saved, and the question ends.
  host.messages.clear();
  host.answers = {MsgResult::Yes};
  host.inputs = {dir.File("closing")};
  EXPECT_TRUE(ProjectCloseQuery(b, host));
  EXPECT_EQ(b.ProjectFileName, dir.File("closing.hvd"));
  EXPECT_TRUE(std::filesystem::exists(b.ProjectFileName));
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ProjectFileTest, FileMenu) {
  // Save As adds the extension; an existing file asks, No shows the dialog again.
  AssignToButton(b, 3, "\\0538000103", "GA3 0%");
  host.inputs = {dir.File("one")};
  FileSave(b, host);
  EXPECT_EQ(b.ProjectFileName, dir.File("one.hvd"));
  EXPECT_FALSE(b.ProjectModified);
  host.inputs = {dir.File("one.hvd"), dir.File("two.txt")};
  host.answers = {MsgResult::No};
  FileSaveAs(b, host);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, "File Exists.\nDo you want to replace it ?");
  EXPECT_EQ(b.ProjectFileName, dir.File("two.txt"));
  // Save writes to the current file without a dialog.
  AssignToButton(b, 4, "x", "y");
  FileSave(b, host);
  EXPECT_NE(ReadAll(dir.File("two.txt")).find("y\r\nx\r\n"), std::string::npos);
  // New: the defaults, no file.
  FileNew(b, host);
  EXPECT_EQ(b.ProjectFileName, "");
  EXPECT_EQ(b.Button[2].Caption, "User 3");
  EXPECT_EQ(b.Button[2].Command, "");
  // Open: the chosen file's buttons; a cancelled dialog changes nothing.
  host.inputs = {dir.File("one.hvd")};
  FileOpen(b, host);
  EXPECT_EQ(b.ProjectFileName, dir.File("one.hvd"));
  EXPECT_EQ(b.Button[2].Caption, "GA3 0%");
  host.inputs = {std::nullopt};
  FileOpen(b, host);
  EXPECT_EQ(b.ProjectFileName, dir.File("one.hvd"));
  // New with unsaved changes and Cancel: nothing happens.
  AssignToButton(b, 1, "z", "z");
  host.answers = {MsgResult::Cancel};
  FileNew(b, host);
  EXPECT_EQ(b.Button[0].Caption, "z");
}

TEST(UserButtons, AssignAndSend) {
  test::TrafficBench t;
  UserButtons b;
  EXPECT_EQ(b.Button[0].Caption, "User 1");
  EXPECT_EQ(UserButtonHint(9), "User Button 9");
  EXPECT_EQ(UserKeyLabel(3), "User Key 3");
  AssignToButton(b, 10, "x", "y");  // ignored
  EXPECT_FALSE(b.ProjectModified);
  AssignLightingCommand(b, 3, "", "");  // no command (invalid path): no change
  EXPECT_FALSE(b.ProjectModified);
  AssignLightingCommand(b, 3, "\\0538007901", "GA1 100%");
  EXPECT_TRUE(b.ProjectModified);
  UserButtonClick(t.traffic, b, 3);
  UserButtonClick(t.traffic, b, 4);  // empty command: nothing
  EXPECT_EQ(t.link.written, std::vector<std::string>{"\\0538007901\r"});
}

}  // namespace
}  // namespace zelvo
