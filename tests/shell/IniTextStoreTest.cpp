// Another program's INI file: reads ignore case and blanks, a write touches
// one line and leaves everything else as it was.
#include <gtest/gtest.h>

#include "shell/IniTextStore.h"

namespace zelvo {
namespace {

TEST(IniTextStore, ReadsAndWritesOneLine) {
  const std::string file =
      "; installation templates\r\n[General]\r\nPath = C:\\Zelvo\r\n\r\n[Unit Templates]\r\n"
      "int_vrx = vrx.tpl, 3\r\nKEY5=key.tpl\r\n\r\n[Other]\r\nA=1\r\n";
  IniTextStore ini(file);
  EXPECT_EQ(ini.ReadString("unit templates", "INT_VRX", ""), "vrx.tpl, 3");
  EXPECT_EQ(ini.ReadString("Unit Templates", "A", "none"), "none");  // in another section
  EXPECT_EQ(ini.ReadInteger("Other", "A", 0), 1);
  EXPECT_EQ(ini.Text(), file);

  ini.WriteString("Unit Templates", "INT_AB", "vrx.tpl, 3");
  EXPECT_EQ(ini.Text(),
            "; installation templates\r\n[General]\r\nPath = C:\\Zelvo\r\n\r\n[Unit Templates]\r\n"
            "int_vrx = vrx.tpl, 3\r\nKEY5=key.tpl\r\nINT_AB=vrx.tpl, 3\r\n\r\n[Other]\r\nA=1\r\n");
  ini.WriteString("Unit Templates", "key5", "new.tpl");
  EXPECT_EQ(ini.ReadString("Unit Templates", "KEY5", ""), "new.tpl");

  IniTextStore empty("[Other]\nA=1");
  empty.WriteString("Unit Templates", "INT_AB", "x");
  EXPECT_EQ(empty.Text(), "[Other]\nA=1\n\n[Unit Templates]\nINT_AB=x\n");
}

}  // namespace
}  // namespace zelvo
