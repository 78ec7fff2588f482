/*
 * Checks how ProgramSettings move through a SettingsStore, here held in memory.
 * LoadProgramSettings resets each field it reads to its default when the key is missing or out of
 * range, and returns the keys it replaced. StoredPortMessage turns that list into a port warning.
 * SaveProgramSettings writes the fields back, and TabSettingKey names the per-tab keys.
 * SetFormSize fits what SaveFormSize stored to a given screen. WhatsNewShouldShow and
 * WhatsNewRemember decide when release notes appear.
 */
#include "shell/ProgramSettings.h"

#include <gtest/gtest.h>

#include <climits>

#include "shell/SettingsStore.h"

namespace zelvo {
namespace {

// COMPort and CombineLists are set away from their defaults first. This shows that loading an
// empty store resets them rather than leaving the earlier values.
TEST(ProgramSettings, EmptyStoreGivesTheDefaults) {
  MemorySettingsStore store;
  ProgramSettings s;
  s.COMPort = "junk";
  s.CombineLists = false;
  LoadProgramSettings(store, s);
  EXPECT_EQ(s.COMPort, "COM1");
  EXPECT_EQ(s.IPAddress, "192.168.0.1");
  EXPECT_EQ(s.Port, 14000);
  EXPECT_EQ(s.ConnectionType, kConnectionSerial);
  EXPECT_TRUE(s.CombineLists);
  EXPECT_TRUE(s.ShowDecodedMessage);
  EXPECT_TRUE(s.ShowTime);
  EXPECT_TRUE(s.WordWrap);
  EXPECT_FALSE(s.HexNumbers);
  EXPECT_TRUE(s.ShowPCIData);
  EXPECT_TRUE(s.ShowApplicationWarning);
  for (bool shown : s.ShowTab) EXPECT_TRUE(shown);
}

// Fields are set away from the defaults seen above, so a key that is not saved or not loaded would
// show. A hidden tab is stored under its Show...Tab key as the text "0".
TEST(ProgramSettings, RoundTripOfEveryKeyAndShowMessageAlwaysOn) {
  ProgramSettings out;
  out.COMPort = "/dev/ttyUSB0";
  out.IPAddress = "127.0.0.1";
  out.Port = 10001;
  out.ConnectionType = kConnectionTcpIp;
  out.UseMRAHandshake = out.ShowASCII = out.ShowDestination = out.ShowNetwork = out.ShowApplication = true;
  out.HexNumbers = out.AckChar = out.ShowDate = out.MMIAutoUpdate = true;
  out.CombineLists = out.ShowDecodedMessage = out.ShowPCIData = out.WordWrap = out.ShowTime = false;
  out.ShowApplicationWarning = false;
  out.ShowMessage = false;
  out.TimeDP = 2;
  out.ShowTab[kTabHVAC] = false;
  out.ShowTab[kTabCustom] = false;

  MemorySettingsStore store;
  SaveProgramSettings(store, out);
  EXPECT_EQ(store.ReadString("Options", "ShowHVACTab", ""), "0");
  EXPECT_EQ(store.ReadString("Options", "ShowMessage", ""), "0");  // written as it stands
  EXPECT_EQ(store.ReadString("Options", "IPAddress", ""), "127.0.0.1");

  ProgramSettings in;
  LoadProgramSettings(store, in);
  EXPECT_EQ(in.COMPort, out.COMPort);
  EXPECT_EQ(in.Port, 10001);
  EXPECT_EQ(in.ConnectionType, kConnectionTcpIp);
  EXPECT_TRUE(in.UseMRAHandshake && in.ShowASCII && in.ShowDestination && in.ShowNetwork && in.ShowApplication);
  EXPECT_TRUE(in.HexNumbers && in.AckChar && in.ShowDate && in.MMIAutoUpdate);
  EXPECT_FALSE(in.CombineLists || in.ShowDecodedMessage || in.ShowPCIData || in.WordWrap || in.ShowTime);
  EXPECT_FALSE(in.ShowApplicationWarning);
  EXPECT_EQ(in.TimeDP, 2);
  EXPECT_FALSE(in.ShowTab[kTabHVAC]);
  EXPECT_FALSE(in.ShowTab[kTabCustom]);
  EXPECT_TRUE(in.ShowTab[kTabLighting]);
  EXPECT_TRUE(in.ShowMessage);  // never read
}

// Each case stores one bad value in an otherwise empty store. The fields are then compared with
// the defaults, and that key must be the single entry in the returned list. ShowTime's unreadable
// text must still give the default, but it is not checked against the list.
TEST(ProgramSettings, ValuesOutsideTheirRangeGiveTheDefaults) {
  struct Case {
    const char* key;
    std::string stored;
  };
  const Case cases[] = {
      {"Port", "111837"},
      {"Port", "0"},
      {"Port", "-14000"},
      {"ConnectionType", "2147483647"},
      {"ConnectionType", "-1"},
      {"TimeDP", "2147483647"},
      {"TimeDP", "3"},
      {"COMPort", std::string(5 << 20, 'C')},
      {"COMPort", "COM1\r\nx"},
      {"IPAddress", std::string(256, '1')},
      {"IPAddress", "1.2.3.4\t"},
      {"ShowTime", "maybe"},
  };
  for (const auto& c : cases) {
    MemorySettingsStore store;
    store.WriteString("Options", c.key, c.stored);
    ProgramSettings s;
    const auto replaced = LoadProgramSettings(store, s);
    const ProgramSettings defaults;
    EXPECT_EQ(s.Port, defaults.Port) << c.key << "=" << c.stored.substr(0, 20);
    EXPECT_EQ(s.ConnectionType, defaults.ConnectionType) << c.key;
    EXPECT_EQ(s.TimeDP, defaults.TimeDP) << c.key;
    EXPECT_EQ(s.COMPort, defaults.COMPort) << c.key;
    EXPECT_EQ(s.IPAddress, defaults.IPAddress) << c.key;
    EXPECT_EQ(s.ShowTime, defaults.ShowTime) << c.key;
    if (std::string_view(c.key) != "ShowTime") {
      ASSERT_EQ(replaced.size(), 1u) << c.key;
      EXPECT_EQ(replaced[0].Key, c.key);
    }
    // Written back as the defaults, not as the stored values.
    SaveProgramSettings(store, s);
    // The saved text is short because the default replaced the bad value. For example, the 5 MiB
    // COMPort goes back as "COM1".
    EXPECT_EQ(store.ReadString("Options", c.key, "").size() < 20, true) << c.key;
  }
  // The edges of the ranges are values like any other.
  MemorySettingsStore store;
  store.WriteInteger("Options", "Port", 65535);
  store.WriteInteger("Options", "TimeDP", 2);
  // "/dev/serial/by-id/" is 18 characters, so with 237 more the name is 255 long and is kept. In
  // the table, a 256-character IPAddress is replaced.
  store.WriteString("Options", "COMPort", "/dev/serial/by-id/" + std::string(237, 'u'));
  ProgramSettings s;
  EXPECT_TRUE(LoadProgramSettings(store, s).empty());
  EXPECT_EQ(s.Port, 65535);
  EXPECT_EQ(s.TimeDP, 2);
  EXPECT_EQ(s.COMPort.size(), 255u);
}

// Only a replaced port is reported, quoting the stored value and the port used instead. The same
// settings object is loaded again, and a valid port gives an empty message.
TEST(ProgramSettings, AStoredPortOutsideOneTo65535IsReported) {
  MemorySettingsStore store;
  store.WriteInteger("Options", "Port", 111837);
  ProgramSettings s;
  EXPECT_EQ(StoredPortMessage(LoadProgramSettings(store, s)),
            "The stored TCP/IP port 111837 is not a port number (1 to 65535); port 14000 is used.");
  store.WriteInteger("Options", "Port", 14001);
  EXPECT_EQ(StoredPortMessage(LoadProgramSettings(store, s)), "");
}

TEST(ProgramSettings, TabKeys) {
  EXPECT_EQ(TabSettingKey(kTabLighting), "ShowLightingTab");
  EXPECT_EQ(TabSettingKey(kTabSceneMgt), "ShowSceneMgtTab");
  EXPECT_EQ(TabSettingKey(kTabShortInformation), "ShowShortInformationTab");
  // kTabCount has no key and gives an empty string.
  EXPECT_EQ(TabSettingKey(kTabCount), "");
}

struct PlacementCase {
  const char* name;
  int left, top, width, height;  // stored; width 0 = nothing stored
  int screenW, screenH;
  FormPlacement expected;
};

// A stored size is kept while the window is moved back onto the screen. A size beyond the screen
// in either direction is reported maximised. With nothing stored, an 800 by 600 window is centred:
// (1920-800)/2 = 560 and (1080-600)/2 = 240. A window stored at 1500,900 is pulled back to
// 1920-800 = 1120 and 1080-600 = 480. A 1 by 1 or INT_MIN size becomes 800 by 600.
TEST(ProgramSettings, SetFormSizeFitsThePlacementToTheScreen) {
  const PlacementCase cases[] = {
      {"default centred", 0, 0, 0, 0, 1920, 1080, {560, 240, 800, 600, false}},
      {"inside", 10, 20, 640, 480, 1920, 1080, {10, 20, 640, 480, false}},
      {"wider than the screen", 0, 0, 2000, 600, 1920, 1080, {0, 0, 2000, 600, true}},
      {"taller than the screen", 0, 0, 800, 1100, 1920, 1080, {0, 0, 800, 1100, true}},
      {"beyond the right and bottom", 1500, 900, 800, 600, 1920, 1080, {1120, 480, 800, 600, false}},
      {"left of and above 0", -50, -10, 800, 600, 1920, 1080, {0, 0, 800, 600, false}},
      {"screen smaller than default", 0, 0, 0, 0, 640, 480, {-80, -60, 800, 600, true}},
      // Extreme values neither overflow nor leave the window off screen.
      {"left and top at INT_MAX", INT_MAX, INT_MAX, 800, 600, 1920, 1080, {1120, 480, 800, 600, false}},
      {"left and top at INT_MIN", INT_MIN, INT_MIN, 800, 600, 1920, 1080, {0, 0, 800, 600, false}},
      {"size at INT_MIN", INT_MIN, 5, INT_MIN, INT_MIN, 1920, 1080, {0, 5, 800, 600, false}},
      {"size at INT_MAX", 5, 5, INT_MAX, INT_MAX, 1920, 1080, {0, 0, INT_MAX, INT_MAX, true}},
      {"saved as 1 x 1", 3000, 3000, 1, 1, 1920, 1080, {1120, 480, 800, 600, false}},
  };
  for (const auto& c : cases) {
    MemorySettingsStore store;
    if (c.width) SaveFormSize(store, "Main", {c.left, c.top, c.width, c.height, false});
    const FormPlacement p = SetFormSize(store, "Main", c.screenW, c.screenH);
    EXPECT_EQ(p.Maximised, c.expected.Maximised) << c.name;
    // A maximised placement's Left and Top are not compared; only its size must match.
    if (!p.Maximised) {
      EXPECT_EQ(p.Left, c.expected.Left) << c.name;
      EXPECT_EQ(p.Top, c.expected.Top) << c.name;
    }
    EXPECT_EQ(p.Width, c.expected.Width) << c.name;
    EXPECT_EQ(p.Height, c.expected.Height) << c.name;
  }
  MemorySettingsStore store;
  SaveFormSize(store, "Main", {1, 2, 3, 4, false});
  // Each form is stored in a section named "Forms", a backslash, then the form name.
  EXPECT_EQ(store.ReadInteger("Forms\\Main", "Height", 0), 4);
}

// The notes show on a first run because AutoShow defaults on. They stop once that version is
// remembered with AutoShow off, come back for any other version, and keep showing when remembered
// with AutoShow on.
TEST(ProgramSettings, WhatsNewRule) {
  MemorySettingsStore store;
  EXPECT_TRUE(WhatsNewShouldShow(store, "1.0.0"));  // AutoShow defaults on
  WhatsNewRemember(store, "1.0.0", false);
  EXPECT_FALSE(WhatsNewShouldShow(store, "1.0.0"));
  EXPECT_TRUE(WhatsNewShouldShow(store, "1.1.0"));  // an upgrade
  WhatsNewRemember(store, "1.1.0", true);
  EXPECT_TRUE(WhatsNewShouldShow(store, "1.1.0"));
}

}  // namespace
}  // namespace zelvo
