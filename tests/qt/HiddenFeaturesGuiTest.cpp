// The features hidden at every start: hidden at a fresh start, their
// settings kept, and once made reachable, the Scene Management, Media
// Transport, Short Information, CAL and Custom tabs, the user buttons and
// the project files against the simulated interface over loopback.

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cctype>

#include "builders/qt/CalTab.h"
#include "builders/qt/LightingTab.h"
#include "builders/qt/MediaTransportTab.h"
#include "builders/qt/SceneTab.h"
#include "builders/qt/ShortInformationTab.h"
#include "link/qt/QtLink.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"
#include "shell/ProgramSettings.h"
#include "shell/Tabs.h"
#include "shell/qt/FloatingEdit.h"
#include "shell/qt/NumberComboBox.h"
#include "shell/qt/StringForm.h"

namespace zelvo::test {
namespace {

// The simulated interface, recording every byte the window writes to it.
class RecordingSim : public SimServer {
 public:
  // Waits until `text` has arrived, then forgets everything received so far.
  bool Got(const std::string& text, int ms = 3000) {
    const bool ok = WaitUntil([&] { return received.find(text) != std::string::npos; }, ms);
    received.clear();
    return ok;
  }
};

class HiddenFeaturesTest : public MainWindowTest {
 protected:
  TMainForm& Connect() {
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.server.serverPort())});
    f.Settings().ShowPCIData = true;
    f.Action("Connect to Zelvo")->trigger();
    EXPECT_TRUE(f.Link().IsOpen());
    sim.received.clear();
    return f;
  }
  // The tab made visible through its "Show Tabs" item, and made current.
  template <typename Tab>
  Tab* Reveal(TMainForm& f, int tab) {
    f.ShowHiddenFeatures();
    QAction* item = f.Action("Show Tabs/" + std::string(TabList()[static_cast<std::size_t>(tab)].MenuCaption));
    EXPECT_TRUE(item->isVisible());
    item->trigger();  // hides it
    EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabPage(tab))));
    item->trigger();  // shows it again
    EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabPage(tab))));
    f.PageControl->setCurrentWidget(f.TabPage(tab));
    // The manual's picture of the page: "tab-" and the menu caption in lower
    // case, blanks as hyphens ("tab-scene-management.png").
    std::string name = "tab-";
    for (char c : std::string(TabList()[static_cast<std::size_t>(tab)].MenuCaption))
      if (c != '&') name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Shoot(*f.PageControl, (name + ".png").c_str());
    return f.TabPage(tab)->findChild<Tab*>();
  }
  static std::string Hex(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += QString::asprintf("%02X", c).toStdString();
    return out;
  }

  RecordingSim sim;
};

TEST_F(HiddenFeaturesTest, FreshStartShowsNoneOfThemAndKeepsTheirSettings) {
  TMainForm& f = Start();
  for (const TabInfo& tab : TabList()) {
    const int index = f.PageControl->indexOf(f.TabPage(tab.Index));
    EXPECT_EQ(f.PageControl->isTabVisible(index), !tab.HiddenAtStart) << tab.MenuCaption;
    EXPECT_EQ(f.Action("Show Tabs/" + std::string(tab.MenuCaption))->isVisible(), !tab.HiddenAtStart);
  }
  for (const char* caption :
       {"&New", "&Open...", "&Save", "Save &As...", "SBNewSpeedButton", "SBOpenSpeedButton", "SBSaveSpeedButton",
        "User Button Properties...", "Assign Lighting Command to User Button"})
    EXPECT_FALSE(f.Action(caption)->isVisible()) << caption;
  EXPECT_TRUE(f.UserButtonPanel->isHidden());
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility");

  // A hidden tab's setting is toggled and saved, but the tab stays hidden.
  f.TabItemClick(kTabCAL);
  EXPECT_FALSE(f.Settings().ShowTab[kTabCAL]);
  Close();
  TMainForm& again = Start();
  EXPECT_FALSE(again.Settings().ShowTab[kTabCAL]);
  EXPECT_TRUE(again.Settings().ShowTab[kTabCustom]);
  EXPECT_FALSE(again.PageControl->isTabVisible(again.PageControl->indexOf(again.TabPage(kTabCustom))));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HiddenFeaturesTest, SceneAndMediaTransportSendTheirCommands) {
  TMainForm& f = Connect();
  auto* scene = Reveal<SceneTab>(f, kTabSceneMgt);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->SceneSendButton->isEnabled());
  scene->SceneTriggerGroupComboBox->setCurrentIndex(1);
  scene->SceneActionSelectorComboBox->setCurrentIndex(2);
  scene->SceneFadeTimeEdit->setText("10");
  scene->SceneSendButton->click();
  EXPECT_TRUE(sim.Got("\\05C9000D0102000A00\r"));
  scene->SceneOperationRadioButtons[kSceneFade]->setChecked(true);
  scene->SceneChangeComboBox->setEditText("-50");
  scene->SceneSendButton->click();
  EXPECT_TRUE(sim.Got("\\05C9000501CE000A00\r"));
  // A fade time out of range: the message, the edit reset, nothing sent.
  scene->SceneFadeTimeEdit->setText("70000");
  scene->SceneSendButton->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadFadeTimeText});
  EXPECT_EQ(host.messages[0].Caption, "Bad Fade Time Value");
  EXPECT_EQ(scene->SceneFadeTimeEdit->text(), "0");

  auto* media = Reveal<MediaTransportTab>(f, kTabMediaTransport);
  ASSERT_NE(media, nullptr);
  media->MediaLinkGroupComboBox->setCurrentIndex(1);
  media->MediaPlayButton->click();
  EXPECT_TRUE(sim.Got("\\05C0007901\r"));
  media->MediaSpeedComboBox->setCurrentIndex(2);  // "8"
  media->MediaRewindButton->click();              // pressed, then released
  EXPECT_TRUE(sim.Got("\\05C0005A0106\r\\05C0005A0100\r"));
  media->MediaTrackEdit->setText("258");
  media->MediaTrackSetButton->click();
  EXPECT_TRUE(sim.Got("\\05C000250100000102\r"));
  media->MediaNameEdit->setText("ABCDEFGHIJKL");
  media->MediaNameSendButton->click();
  EXPECT_TRUE(sim.Got("\\05C0008D0104" + Hex("ABCDEFGHIJK") + "\r\\05C000830105" + Hex("L") + "\r"));
  // Enter in an edit sends like its "Set" button.
  media->MediaCategoryEdit->setText("7");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(media->MediaCategoryEdit, &enter);
  EXPECT_TRUE(sim.Got("\\05C000120107\r"));
  media->MediaEnumerateRadioButton->setChecked(true);
  EXPECT_TRUE(media->MediaEnumPanel->isVisible());
  media->MediaEnumStartEdit->setText("16");
  media->MediaEnumSizeComboBox->setCurrentIndex(15);
  media->MediaEnumSizeSendButton->click();
  EXPECT_TRUE(sim.Got("\\05C000740100100F\r"));
  // An entry out of range: the range message, nothing sent.
  host.messages.clear();
  media->MediaCategoryEdit->setText("256");
  media->MediaCategorySetButton->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid input, must be a number in the range 0 to 255"});
  EXPECT_FALSE(sim.Got("\\05C00012", 300));
}

TEST_F(HiddenFeaturesTest, ShortInformationCalAndCustomSendTheirCommands) {
  TMainForm& f = Connect();
  auto* info = Reveal<ShortInformationTab>(f, kTabShortInformation);
  ASSERT_NE(info, nullptr);
  // Connecting enabled every control; the type's rule applies again.
  EXPECT_EQ(info->ShortInfoTypeComboBox->currentText(), "0 - Generic Text");
  EXPECT_FALSE(info->ShortInfoNumberEdit->isEnabled());
  EXPECT_TRUE(info->ShortInfoTextEdit->isEnabled());
  info->ShortInfoTypeComboBox->setCurrentIndex(3);
  EXPECT_FALSE(info->ShortInfoNumberEdit->isEnabled());
  EXPECT_FALSE(info->ShortInfoSymbolComboBox->isEnabled());
  info->ShortInfoTextEdit->setText("Hi");
  info->ShortInfoSendButton->click();
  EXPECT_TRUE(
      sim.Got("\\05AD0084000348"
              "69\r"));
  // The pane shows what was sent once it refreshes.
  EXPECT_TRUE(WaitUntil(
      [&] { return f.TransmitMemo->toPlainText().contains(" * Info: Tide Times, 2 bytes of text = \"Hi\""); }, 3000));
  info->ShortInfoRefreshButton->click();
  EXPECT_TRUE(sim.Got("\\05AD000103\r"));
  // The type list follows the number format and keeps its selection.
  f.Action("Hexadecimal Numbers")->trigger();
  EXPECT_EQ(info->ShortInfoTypeComboBox->currentText(), "03 - Tide Times");
  EXPECT_EQ(info->ShortInfoTypeComboBox->itemText(22), "16 - Irrigation");
  f.Action("Hexadecimal Numbers")->trigger();

  auto* cal = Reveal<CalTab>(f, kTabCAL);
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(cal->CALCommandComboBox->currentText(), "Recall");
  EXPECT_EQ(cal->CALIdentifyComboBox->currentText(), "Type");
  EXPECT_FALSE(cal->CALPageComboBox->isEnabled());
  EXPECT_TRUE(cal->CALCountComboBox->isEnabled());
  const sim::SimUnit* unit = nullptr;
  for (const auto& u : sim.pci.Units())
    if (u.Network == 0 && !u.IsLocalPci) unit = &u;
  ASSERT_NE(unit, nullptr);
  // A read of the unit's address parameter returns the unit's address.
  cal->CALUnitAddressComboBox->setCurrentIndex(unit->Address);
  cal->CALOtherUnitRadioButton->setChecked(true);
  cal->CALParameterComboBox->setCurrentIndex(0x20);
  cal->CALSendButton->click();
  const std::string uu = QString::asprintf("%02X", unit->Address).toStdString();
  EXPECT_EQ(cal->LastReply().substr(0, 6), "8220" + uu);
  EXPECT_TRUE(sim.Got("\\06" + uu + "001A2001\r"));
  EXPECT_TRUE(Messages().empty());
  // Page disables parameter and count.
  cal->CALCommandComboBox->setCurrentText("Page");
  EXPECT_FALSE(cal->CALParameterComboBox->isEnabled());
  EXPECT_TRUE(cal->CALPageComboBox->isEnabled());
  cal->CALCommandComboBox->setCurrentText("Recall");
  // No unit at the address: the read is reported.
  int absent = 0;
  while (sim.pci.FindUnit(0, absent)) ++absent;
  cal->CALUnitAddressComboBox->setCurrentIndex(absent);
  cal->CALSendButton->click();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"No reply to the parameter read from unit " + std::to_string(absent) + "."});
  // Identify switches "Show ASCII" on.
  cal->CALUnitAddressComboBox->setCurrentIndex(unit->Address);
  cal->CALIdentifySendButton->click();
  EXPECT_TRUE(sim.Got("\\06" + uu + "002101\r"));
  EXPECT_TRUE(f.Action("Show ASCII")->isChecked());
  // Send To All: every unit's answer in the results window.
  QStringList shown;
  QString caption;
  cal->ShowResults = [&](QDialog& d) {
    caption = d.windowTitle();
    shown = d.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
  };
  cal->CALSendToAllButton->click();
  EXPECT_EQ(caption, cal->CALIdentifyComboBox->currentText());
  EXPECT_TRUE(shown.contains(QString::fromStdString("Unit " + std::to_string(unit->Address) + " : ") +
                             QString::fromStdString(unit->Type).trimmed()))
      << shown.join('|').toStdString();
  // An invalid remote network path: said once, no window.
  shown.clear();
  host.messages.clear();
  f.GetSession().User.Remote = {true, "XYZ"};
  cal->CALSendToAllButton->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{kInvalidRemoteNetworkPath});
  EXPECT_TRUE(shown.isEmpty());
  f.GetSession().User.Remote = {};

  QWidget* customPage = f.TabPage(kTabCustom);
  Reveal<QWidget>(f, kTabCustom);
  auto* combo = customPage->findChild<QComboBox*>("CustomComboBox");
  auto* send = customPage->findChild<QPushButton*>("CustomSendButton");
  host.messages.clear();
  combo->setEditText("  \\0538007901 ");
  send->click();
  EXPECT_TRUE(sim.Got("\\0538007901\r"));
  EXPECT_EQ(combo->itemText(0), "\\0538007901");
  combo->setEditText("hello");
  send->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, MsgIcon::Error);
  EXPECT_FALSE(sim.Got("hello", 300));
}

TEST_F(HiddenFeaturesTest, UserButtonsAndProjectFiles) {
  QTemporaryDir dir;
  TMainForm& f = Connect();
  f.ShowHiddenFeatures();
  EXPECT_TRUE(f.UserButtonPanel->isVisible());
  EXPECT_EQ(f.UserButtonWidgets[2]->text(), "User 3");
  EXPECT_EQ(f.UserButtonWidgets[2]->toolTip(), "User Button 3");
  // Assign the Lighting tab's command to button 3, then send it.
  auto* lighting = f.TabPage(kTabLighting)->findChild<LightingTab*>();
  lighting->LightingOnRadioButton->setChecked(true);
  lighting->LightingGroupComboBox->setCurrentIndex(1);
  f.findChild<QAction*>("User3Item")->trigger();
  EXPECT_EQ(f.UserButtonWidgets[2]->text(), "GA1 100%");
  EXPECT_TRUE(f.Project().ProjectModified);
  f.UserButtonWidgets[2]->click();
  EXPECT_TRUE(sim.Got("\\0538007901\r"));
  f.UserButtonWidgets[3]->click();  // empty: nothing
  EXPECT_FALSE(sim.Got("\r", 300));

  // Save As adds the extension and names the file in the caption.
  const std::string base = QDir(dir.path()).filePath("buttons").toStdString();
  host.inputs = {base};
  f.Action("Save &As...")->trigger();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(base + ".hvd")));
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility - 127.0.0.1    [BUTTONS.HVD]");
  EXPECT_FALSE(f.Project().ProjectModified);
  // New: the defaults, no file.
  f.Action("&New")->trigger();
  EXPECT_EQ(f.UserButtonWidgets[2]->text(), "User 3");
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility - 127.0.0.1");
  // Open brings the buttons back.
  host.inputs = {base + ".hvd"};
  f.Action("&Open...")->trigger();
  EXPECT_EQ(f.UserButtonWidgets[2]->text(), "GA1 100%");
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility - 127.0.0.1    [BUTTONS.HVD]");

  // The key strings dialog: an edit and OK; Save writes it without a dialog.
  f.Action("User Button Properties...")->trigger();
  TStringForm* form = f.StringForm();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->StringGrid->item(0, 2)->text(), "String");
  EXPECT_EQ(form->StringGrid->item(3, 0)->text(), "User Key 3");
  EXPECT_EQ(form->StringGrid->item(3, 2)->text(), "\\0538007901");
  form->StringGrid->item(1, 1)->setText("Off 1");
  form->StringGrid->item(1, 2)->setText("\\0538000101");
  form->accept();
  EXPECT_EQ(f.UserButtonWidgets[0]->text(), "Off 1");
  EXPECT_TRUE(f.Project().ProjectModified);
  f.Action("&Save")->trigger();
  EXPECT_FALSE(f.Project().ProjectModified);
  QFile saved(QString::fromStdString(base + ".hvd"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      saved.readAll().startsWith("Zelvo Diagnostic Utility File\r\nFile Version 1.0\r\nOff 1\r\n\\0538000101\r\n"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HiddenFeaturesTest, CloseQuestionYesNoCancel) {
  QTemporaryDir dir;
  TMainForm& f = Start();
  f.ShowHiddenFeatures();
  const std::string question = "Zelvo Diagnostic Utility data has changed.\nDo you want to save the data ?";
  AssignToButton(f.Project(), 1, "\\0538007901", "on");
  // Cancel keeps the program running.
  host.answers = {MsgResult::Cancel};
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Messages(), std::vector<std::string>{question});
  // Yes saves (through the save dialog) and then closes.
  host.messages.clear();
  host.answers = {MsgResult::Yes};
  host.inputs = {QDir(dir.path()).filePath("closing.hvd").toStdString()};
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("closing.hvd")));
  EXPECT_EQ(Messages(), std::vector<std::string>{question});
  form.reset();

  // No closes without saving.
  TMainForm& g = Start();
  AssignToButton(g.Project(), 2, "x", "y");
  host.messages.clear();
  host.answers = {MsgResult::No};
  g.close();
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(Messages(), std::vector<std::string>{question});
}

}  // namespace
}  // namespace zelvo::test
