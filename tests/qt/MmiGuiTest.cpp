// The scan buttons, the results window, the memory views, identification
// and "Unit Type" in the real window against the simulated interface over
// loopback TCP.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <fstream>
#include <set>

#include "diagnostics/qt/MMIResultsForm.h"
#include "diagnostics/qt/MmiActions.h"
#include "diagnostics/qt/ResultsForm.h"
#include "diagnostics/qt/UnitTypeForm.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"
#include "sim/Config.h"

namespace zelvo::test {
namespace {

// Simulated network: an interface at 01, a relay unit at 02 and a dimmer at 0C, both in groups on
// application 38. The levels entry and the mmi error and bad-level entries feed the cell colours
// the scans check below.
constexpr const char* kNetwork = R"(
[pci]
address = 01
type = INT_VRX
[unit]
address = 02
type = RELAY8
voltage = 35.9V
groups = 38:01-08
[unit]
address = 0C
type = DIMMER4
voltage = 35.1V
groups = 38:10-13
[levels]
38 = 01:FF 02:80 03:00 10:20
[mmi]
errors = 38:05
bad_levels = 38:06
)";

// Runs `act` on the first modal window of type W that shows up. The poll
// belongs to the test that started it and goes with it.
QObject*& Polls() {
  // The fixture points this at its own QObject for the length of each test and sets it back to
  // null afterwards; a poll started outside a test would have no parent.
  static QObject* owner = nullptr;
  return owner;
}

// Must be called before the click that opens the dialog, since that click runs the dialog modally
// and returns only once it closes. The 20 ms poll then fires from inside the dialog's event loop.
// The callback runs at most once; after ms milliseconds without a match the timer gives up
// silently.
template <class W>
void WhenModal(std::function<void(W&)> act, int ms = 30000) {
  auto* timer = new QTimer(Polls());
  // Shared so that every copy of the lambda reads one clock started here.
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, clock, ms] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      // Stopped before act runs: act may spin the event loop (WaitUntil, clicks), and a live timer
      // would fire again and re-enter it.
      timer->stop();
      // deleteLater because the timer is still inside its own timeout slot.
      timer->deleteLater();
      act(*w);
    } else if (clock->elapsed() > ms) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

// The colours of a cell's text, sampled left of its right edge (where no
// grid line runs).
std::set<QRgb> CellColours(const QImage& image, const MmiText& cell) {
  // Samples a 10-by-12 pixel block ending one pixel left of cell.X, starting one pixel below
  // cell.Y. Alpha is masked off and white background is skipped, so a cell with no drawn text
  // gives an empty set.
  std::set<QRgb> colours;
  for (int x = cell.X - 10; x < cell.X; ++x)
    for (int y = cell.Y + 1; y < cell.Y + 13; ++y) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      if (c != 0xFFFFFF) colours.insert(c);
    }
  return colours;
}

class MmiWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Set after the base SetUp, so every poll this test starts is a child of polls_ and is deleted
    // with the fixture.
    Polls() = &polls_;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    Polls() = nullptr;
  }
  // A null ini keeps a simulator the test has already configured. Messages raised while connecting
  // are cleared, so tests see only their own.
  TMainForm& Connected(const char* ini = kNetwork) {
    if (ini) sim.pci = sim::SimulatedPci(sim::ParseNetworkIni(ini, "test.ini"));
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
    f.Settings().ShowPCIData = false;
    f.Action("Connect to Zelvo")->trigger();
    host.messages.clear();
    return f;
  }
  // Counts how often text occurs anywhere in the transmit pane, after flushing so the pane is
  // current.
  int Sent(TMainForm& f, const char* text) {
    f.TransmitMemo->Flush();  // the pane follows the model once per batch
    return static_cast<int>(f.TransmitMemo->document()->toPlainText().count(QString::fromLatin1(text)));
  }
  SimServer sim;
  QObject polls_;
};

TEST_F(MmiWindowTest, EachScanFromItsButtonShowsTheMap) {
  TMainForm& f = Connected();
  MmiActions& a = *f.Diagnostics();
  ASSERT_TRUE(a.InstMMIButton->isEnabled());
  ASSERT_TRUE(a.LevelMMIButton->isEnabled());

  struct Seen {
    QString caption;
    std::map<int, std::set<QRgb>> colours;
    bool autoVisible = false, saveVisible = true;
  };
  // The poll is registered before the click because button->click() blocks until OK closes the
  // dialog. Capturing seen by reference is sound for the same reason: it is filled before click
  // returns.
  auto scan = [&](QPushButton* button, std::vector<int> cells, const char* shot) {
    Seen seen;
    WhenModal<TMMIResultsForm>([&seen, cells, shot](TMMIResultsForm& w) {
      Shoot(w, shot);
      seen.caption = w.windowTitle();
      const QImage image = w.Image->Image();
      // Indices are positions in the drawing's cell list, the same numbering the expectations
      // below use.
      for (int i : cells) seen.colours[i] = CellColours(image, w.Drawing().Cells[static_cast<std::size_t>(i)]);
      seen.autoVisible = w.AutoRefreshCheckBox->isVisible();
      seen.saveVisible = w.SaveButton->isVisible();
      w.OKButton->click();
    });
    button->click();
    return seen;
  };

  Seen inst = scan(a.InstMMIButton, {1, 2, 3, 12}, "mmi-installation.png");
  EXPECT_EQ(inst.caption, "Installation MMI Results");
  EXPECT_EQ(inst.colours[1], std::set<QRgb>{0x000000});
  EXPECT_EQ(inst.colours[3], std::set<QRgb>{0xC0C0C0});
  EXPECT_EQ(inst.colours[12], std::set<QRgb>{0x000000});
  EXPECT_TRUE(inst.autoVisible);
  EXPECT_FALSE(inst.saveVisible);
  // Exactly one installation scan frame was sent.
  EXPECT_EQ(Sent(f, "\\05FF007AFF00"), 1);

  // The application number is taken from the next queued host input.
  host.inputs.push_back("56");
  Seen app = scan(a.AppMMIButton, {1, 3, 5, 9}, "mmi-application.png");
  EXPECT_EQ(app.caption, "Application 56 MMI Results");
  EXPECT_EQ(app.colours[1], std::set<QRgb>{0x0000FF});  // on
  EXPECT_EQ(app.colours[3], std::set<QRgb>{0x000000});  // off
  EXPECT_EQ(app.colours[5], std::set<QRgb>{0xFF0000});  // error
  EXPECT_EQ(app.colours[9], std::set<QRgb>{0xC0C0C0});  // absent
  EXPECT_EQ(Sent(f, "\\05FF007A3800"), 1);

  host.inputs.push_back("56");
  Seen level = scan(a.LevelMMIButton, {1, 6, 0x30}, "mmi-level.png");
  EXPECT_EQ(level.caption, "Level MMI Results for Application 56");
  EXPECT_EQ(level.colours[1], std::set<QRgb>{0x000000});
  EXPECT_EQ(level.colours[6], std::set<QRgb>{0xFF0000});     // bad code
  EXPECT_EQ(level.colours[0x30], std::set<QRgb>{0x808080});  // no level
  EXPECT_EQ(f.GetSession().Mmi.MMIResults[2], 0x80);
  // The level scan's frame has a different prefix from the other two scans.
  EXPECT_EQ(Sent(f, "\\05FF00730738E0"), 1);
  // MMIType is back to 0, so the OK click ended the capture.
  EXPECT_EQ(f.GetSession().Mmi.MMIType, 0);  // "OK" ends the capture

  host.inputs.push_back("256");  // not a byte: the range message, no scan
  a.AppMMIButton->click();
  EXPECT_EQ(host.messages.back().Text, "Invalid input, must be a number in the range 0 to 255");
  // The prefix matches only the installation and application frames; the level frame differs, and
  // the rejected 256 sent nothing.
  EXPECT_EQ(Sent(f, "\\05FF007A"), 2);  // the installation and the application scan
}

TEST_F(MmiWindowTest, ASecondClickOrADisconnectDuringAScan) {
  TMainForm& f = Connected();
  // Dropping the block leaves the scan waiting, so the link drop at 600 ms lands mid-scan. The
  // click at 150 ms arrives while one scan is already running and must start no second one.
  sim.pci.SetFault(sim::Fault::DropMmiBlock, 6);                              // the scan would wait five seconds
  QTimer::singleShot(150, [&] { f.Diagnostics()->InstMMIButton->click(); });  // ignored: one runs
  QTimer::singleShot(600, [&] { sim.Drop(); });
  QString caption;
  WhenModal<TMMIResultsForm>([&](TMMIResultsForm& w) {
    caption = w.windowTitle();
    w.OKButton->click();
  });
  QElapsedTimer t;
  t.start();
  f.Diagnostics()->InstMMIButton->click();
  // Well under the five-second wait, so the drop ended the scan early.
  EXPECT_LT(t.elapsed(), 4000);  // the wait ended with the link
  EXPECT_EQ(caption, "Installation MMI Results");
  EXPECT_EQ(Sent(f, "\\05FF007AFF00"), 1);
  // A partial result received before the drop stays in the session.
  EXPECT_EQ(f.GetSession().Mmi.MMIResults[2], 1);  // what came before the drop stays
  EXPECT_FALSE(f.GetSession().Mmi.Busy);
}

TEST_F(MmiWindowTest, AutomaticRefreshRepeatsTheScanOnItsTimer) {
  TMainForm& f = Connected();
  f.Settings().MMIAutoUpdate = true;
  // A short interval lets three refreshes come in well within the 5 s wait below.
  f.MMIResultsForm()->MMITimer.setInterval(300);
  bool ticked = false;
  int refreshed = 0;
  WhenModal<TMMIResultsForm>([&](TMMIResultsForm& w) {
    ticked = w.AutoRefreshCheckBox->isChecked();
    // Three application frames in the pane means the timer repeated the scan at least twice.
    WaitUntil([&] { return Sent(f, "\\05FF007A3800") >= 3; }, 5000);
    refreshed = Sent(f, "\\05FF007A3800");
    // A lighting command seen meanwhile updates the map at once.
    sim.pci.UnitSends(0, 2, 0x38, "0103", sim.clock.elapsed());
    WaitUntil([&] { return f.GetSession().Mmi.MMIResults[3] == 2 && w.Drawing().Cells[3].Colour == MmiColour::Black; },
              2000);
    sim.pci.UnitSends(0, 2, 0x38, "7903", sim.clock.elapsed());
    WaitUntil([&] { return w.Drawing().Cells[3].Colour == MmiColour::Blue; }, 2000);
    w.AutoRefreshCheckBox->click();  // off: stored, the timer stops
    w.OKButton->click();
  });
  host.inputs.push_back("56");
  f.Diagnostics()->AppMMIButton->click();
  EXPECT_TRUE(ticked);
  EXPECT_GE(refreshed, 3);
  EXPECT_EQ(f.MMIResultsForm()->Drawing().Cells[3].Colour, MmiColour::Blue);
  // Unchecking the box also cleared the stored setting.
  EXPECT_FALSE(f.Settings().MMIAutoUpdate);
  EXPECT_FALSE(f.MMIResultsForm()->MMITimer.isActive());
}

TEST_F(MmiWindowTest, IdentificationListsWithTheirCounts) {
  TMainForm& f = Connected();
  std::vector<std::pair<QString, QString>> lists;
  // Each poll runs once, so a new one is registered before each trigger.
  auto capture = [&] {
    WhenModal<TResultsForm>([&](TResultsForm& w) {
      lists.emplace_back(w.windowTitle() + "|" + w.Label1->text(), w.Memo1->toPlainText());
      // The screenshot name is chosen by which list this is.
      Shoot(w, lists.size() == 1 ? "identify-all-units.png" : "unit-voltages.png");
      w.OKButton->click();
    });
  };
  capture();
  f.Action("Identify All Units")->trigger();
  capture();
  f.Action("Get Unit Voltages")->trigger();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].first, "Unit Types|Count: 3");
  // Addresses are listed in decimal: unit 0C appears as 12.
  EXPECT_EQ(lists[0].second, "Unit 1 : INT_VRX\nUnit 2 : RELAY8\nUnit 12 : DIMMER4");
  EXPECT_EQ(lists[1].first, "Unit Voltages|Count: 3");
  EXPECT_EQ(lists[1].second, "Unit 1 : 36.0V\nUnit 2 : 35.9V\nUnit 12 : 35.1V");
  EXPECT_EQ(f.GetSession().Mmi.UnitTypeNames[12], "DIMMER4");

  host.inputs.push_back("12");
  f.Diagnostics()->IdentifyButton->click();
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().Text, "Unit 12 Type = DIMMER4");
}

TEST_F(MmiWindowTest, EepromViewStoresAndSaves) {
  TMainForm& f = Connected();
  QTemporaryDir dir;
  const std::string dump = dir.filePath(QStringLiteral("unit2.txt")).toStdString();
  QString caption;
  bool loadVisible = false, autoVisible = true;
  MmiColour stored = MmiColour::Black;
  WhenModal<TMMIResultsForm>([&](TMMIResultsForm& w) {
    caption = w.windowTitle();
    loadVisible = w.LoadButton->isVisible();
    autoVisible = w.AutoRefreshCheckBox->isVisible();
    // Queued for the prompt that the cell click raises for the new byte.
    host.inputs.push_back("AB");
    // The point is 3 pixels inside the cell at column 5, row 1 of a grid that starts at (22, 93)
    // with 22-by-18 pixel cells.
    w.ImageMouseDown(22 + 22 * 5 + 3, 93 + 18 * 1 + 3);  // location 15
    stored = w.Drawing().Cells[0x15].Colour;
    Shoot(w, "mmi-eeprom.png");
    // Queued before Save so the save prompt receives this path.
    host.inputs.push_back(dump);
    w.SaveButton->click();
    w.OKButton->click();
  });
  host.inputs.push_back("2");
  f.Action("Get EEPROM Data")->trigger();
  EXPECT_EQ(caption, "EEPROM Data for Unit 2");
  EXPECT_TRUE(loadVisible);
  EXPECT_FALSE(autoVisible);
  EXPECT_EQ(stored, MmiColour::Red);
  // The write goes out without waiting for a reply.
  EXPECT_TRUE(WaitUntil([&] { return sim.pci.FindUnit(0, 2)->Eeprom[0x15] == 0xAB; }, 2000));
  std::ifstream in(dump, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // The file is read in binary and getline splits only at '\n', so a CRLF line keeps its '\r'.
  EXPECT_EQ(first, "RELAY8\r");
  EXPECT_EQ(host.messages.back().Text, "EEPROM data saved to " + dump);

  host.messages.clear();
  // No unit is configured at 33, so a single message and no dialog are expected.
  host.inputs.push_back("33");  // nobody there
  f.Action("Get RAM Contents")->trigger();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, "No unit responding at address 33");
}

TEST_F(MmiWindowTest, LevelMmiNeedsVersion400) {
  auto config = sim::ParseNetworkIni(kNetwork, "test.ini");
  // With this interface version, only the level scan is disabled.
  config.Pci.Version = "3.12";
  sim.pci = sim::SimulatedPci(config);
  TMainForm& f = Connected(nullptr);
  EXPECT_TRUE(f.Diagnostics()->InstMMIButton->isEnabled());
  EXPECT_FALSE(f.Diagnostics()->LevelMMIButton->isEnabled());
  EXPECT_FALSE(f.Action("Level MMI")->isEnabled());
  EXPECT_TRUE(f.Action("Application MMI")->isEnabled());
}

TEST_F(MmiWindowTest, UnitTypeSetWritesTheUnitAndTheIniFile) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("zelvo.ini"));
  {
    std::ofstream out(ini.toStdString());
    out << "[Unit Templates]\nINT_VRX=vrx.tpl\n";
  }
  // Set before Start so the window uses the temporary INI file; it is unset again after the last
  // trigger.
  qputenv("ZELVO_INI", ini.toLocal8Bit());
  TMainForm& f = Connected();
  QMenu* unitType = f.Action("Unit Type")->menu();
  ASSERT_NE(unitType, nullptr);
  // Two entries: the first reads the unit type, the second opens the form that sets it.
  ASSERT_EQ(unitType->actions().size(), 2);
  unitType->actions()[0]->trigger();
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().Text, "Unit Type is \"INT_VRX \"");

  QString label;
  bool refused = false;
  WhenModal<TUnitTypeForm>([&](TUnitTypeForm& w) {
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    // Sending the key through the event system exercises the edit's input filtering; '-' must
    // leave the edit empty.
    QCoreApplication::sendEvent(w.UnitTypeEdit, &minus);
    refused = w.UnitTypeEdit->text().isEmpty();
    w.UnitTypeEdit->setText(QStringLiteral("AB"));
    label = w.UnitTypeLabel->text();
    w.UpdateINICheckBox->setChecked(true);
    w.OKButton->click();
  });
  unitType->actions()[1]->trigger();
  qunsetenv("ZELVO_INI");
  EXPECT_TRUE(refused);
  EXPECT_EQ(label, "INT_AB");
  const sim::SimUnit* pci = sim.pci.FindUnit(0, 1);
  ASSERT_NE(pci, nullptr);
  // The eight bytes at EEPROM offset 0xF7 hold the name, space padded.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pci->Eeprom + 0xF7), 8), "INT_AB  ");
  // The installation program's file keeps its own lines; one is added.
  std::ifstream raw(ini.toStdString(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[Unit Templates]\nINT_VRX=vrx.tpl\nINT_AB=vrx.tpl\n");
}

}  // namespace
}  // namespace zelvo::test
