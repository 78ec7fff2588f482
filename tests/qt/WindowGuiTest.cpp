// The main window as a new user meets it: the lighting tab's layout and
// rules across connects and number formats, the speed bar's remote network,
// help from the dialogs, the start-up windows and the saved placement.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "builders/qt/LightingTab.h"
#include "diagnostics/qt/ModeForm.h"
#include "link/qt/OptionsForm.h"
#include "link/qt/QtLink.h"
#include "monitor/qt/FilterForm.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"
#include "shell/Tabs.h"
#include "shell/qt/DocumentViewer.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo::test {
namespace {

std::string TcpArg(quint16 port) { return "/tcpip=127.0.0.1:" + std::to_string(port); }

LightingTab& Lighting(TMainForm& f) { return *f.TabPage(kTabLighting)->findChild<LightingTab*>(); }

// Lets the layouts of a shown window settle.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST_F(MainWindowTest, EveryTabStaysInViewWhicheverIsClicked) {
  // Tabs hidden at start (Scene Management, and the last four) once made
  // the bar push every tab to its right edge when "Labels" was clicked.
  TMainForm& f = Start();
  f.resize(800, 600);
  Settle();
  QTabBar* bar = f.PageControl->tabBar();
  ASSERT_EQ(bar->tabText(1), "Labels");
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    bar->setCurrentIndex(i);
    Settle();
    int widths = 0;
    for (int k = 0; k <= i; ++k) widths += bar->isTabVisible(k) ? bar->tabRect(k).width() : 0;
    // A tab that fits without scrolling leaves the bar unscrolled.
    if (widths <= bar->width() / 2) {
      EXPECT_EQ(bar->tabRect(0).left(), 0) << bar->tabText(i).toStdString();
    }
    EXPECT_GE(bar->tabRect(i).left(), 0) << bar->tabText(i).toStdString();
    EXPECT_LE(bar->tabRect(i).right(), bar->width()) << bar->tabText(i).toStdString();
  }
  // Shown again, a tab takes its place among the others.
  f.Action("Show Tabs/Labels")->trigger();
  EXPECT_NE(bar->tabText(1), "Labels");
  f.Action("Show Tabs/Labels")->trigger();
  EXPECT_EQ(bar->tabText(1), "Labels");
}

TEST_F(MainWindowTest, ContinuouslyToggleKeepsTheLayoutStill) {
  TMainForm& f = Start();
  f.GetSession().Traffic.Flags.PciResponded = true;
  f.EnableItems();
  LightingTab& tab = Lighting(f);
  Settle();
  auto place = [&](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
  const QWidget* watched[] = {tab.LightingToggleCheckBox, tab.LightingToggleSpeedComboBox, tab.LightingAllOnButton,
                              tab.LightingTerminateRampButton, tab.LightingCommandGroupBox};
  std::vector<QRect> before;
  for (const QWidget* w : watched) before.push_back(place(const_cast<QWidget*>(w)));
  tab.LightingToggleCheckBox->click();
  Settle();
  EXPECT_TRUE(tab.LightingSendButton->isHidden());
  for (std::size_t i = 0; i < std::size(watched); ++i)
    EXPECT_EQ(place(const_cast<QWidget*>(watched[i])), before[i]) << watched[i]->objectName().toStdString();
  tab.LightingToggleCheckBox->click();
}

TEST_F(MainWindowTest, SwitchingTheNumberFormatKeepsTheLightingLevel) {
  TMainForm& f = Start();
  LightingTab& tab = Lighting(f);
  tab.LightingLevelComboBox->setCurrentIndex(50);  // 50 %
  f.Action("Hexadecimal Numbers")->trigger();
  EXPECT_EQ(tab.LightingLevelComboBox->currentText(), "50");  // percentages stay decimal
  tab.LightingLevelLevelRadioButton->setChecked(true);
  tab.LightingLevelComboBox->setCurrentIndex(200);
  EXPECT_EQ(tab.LightingLevelComboBox->currentText(), "C8");
  f.Action("Hexadecimal Numbers")->trigger();
  EXPECT_EQ(tab.LightingLevelComboBox->currentIndex(), 200);
  EXPECT_EQ(tab.LightingLevelComboBox->currentText(), "200");
  EXPECT_EQ(tab.LightingLevelComboBox->count(), 256);
}

TEST_F(MainWindowTest, ConnectKeepsTheLightingRuleShowsTheButtonAndRoutesByTheSpeedBarPath) {
  SimServer sim;
  TMainForm& f = Start({TcpArg(sim.Port())});
  f.Settings().ShowPCIData = true;
  LightingTab& tab = Lighting(f);
  tab.LightingOnRadioButton->setChecked(true);  // the tab is disabled until connected
  QAction* button = f.Action("SBConnectSpeedButton");
  EXPECT_FALSE(button->isChecked());

  button->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(button->isChecked());  // the button stays down while connected
  EXPECT_TRUE(tab.LightingOnRadioButton->isEnabled());
  EXPECT_TRUE(tab.LightingSendButton->isEnabled());
  // "On" selected: no level, "%"/"Level" or ramp rate, after every connect.
  EXPECT_FALSE(tab.LightingLevelComboBox->isEnabled());
  EXPECT_FALSE(tab.LightingLevelRadioGroup->isEnabled());
  EXPECT_FALSE(tab.LightingRampRateComboBox->isEnabled());

  // "Remote Network" and "Path": the path is typed only while ticked, shown
  // in upper case and checked on every use.
  QCheckBox* remote = f.findChild<QCheckBox*>("SBRemoteNetworkCheckBox");
  QLineEdit* path = f.findChild<QLineEdit*>("SBNetworkPathEdit");
  ASSERT_TRUE(remote && path);
  EXPECT_EQ(remote->text(), "Remote Network");
  EXPECT_FALSE(path->isEnabled());
  remote->click();
  EXPECT_TRUE(path->isEnabled());
  path->setText("0a01");
  EXPECT_EQ(path->text(), "0A01");
  // What the monitor shows (the pane widget may draw it a moment later).
  auto shown = [&] {
    std::string all;
    for (const auto& line : f.Monitor().Display.TransmitMemo.Lines()) all += line.Text + "\n";
    return all;
  };
  f.SBClearSpeedButtonClick();
  tab.LightingSendButton->click();
  EXPECT_NE(shown().find("\\030A1201387900<CR>"), std::string::npos) << shown();
  EXPECT_TRUE(host.messages.empty());

  path->setText("0A0");
  f.SBClearSpeedButtonClick();
  tab.LightingSendButton->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid Remote Network Path."});
  EXPECT_EQ(shown().find("<CR>"), std::string::npos) << shown();

  remote->click();  // unticked: local again, whatever the path
  EXPECT_FALSE(path->isEnabled());
  tab.LightingSendButton->click();
  EXPECT_NE(shown().find("\\053800"), std::string::npos) << shown();

  button->trigger();
  EXPECT_FALSE(f.Link().IsOpen());
  EXPECT_FALSE(button->isChecked());
}

TEST_F(MainWindowTest, PciDataShowsTheBusyCursorWhileTheInterfaceIsAsked) {
  SimServer sim;
  TMainForm& f = Start({TcpArg(sim.Port())});
  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  for (const char* how : {"button", "menu"}) {
    bool busy = false;
    QTimer::singleShot(50, [&] {
      busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    if (std::string(how) == "menu") {
      f.Action("Get PCI Data")->trigger();
    } else {
      for (QPushButton* b : f.ControlButtonPanel->findChildren<QPushButton*>())
        if (b->text() == "PCI Data") b->click();
    }
    EXPECT_TRUE(busy) << how;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << how;
  }
  EXPECT_EQ(host.messages.size(), 2u);
}

// The help viewer opened by the last "Help".
TDocumentViewer* LastHelpViewer() {
  TDocumentViewer* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "HelpViewer" && w->isVisible()) found = qobject_cast<TDocumentViewer*>(w);
  return found;
}

TEST_F(MainWindowTest, HelpInTheFilterAndModeDialogsOpensTheManualThere) {
  qputenv("ZELVO_DOCS_DIR", ZELVO_TEST_DOCS_DIR);
  SimServer sim;
  TMainForm& f = Start({TcpArg(sim.Port())});
  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());

  struct Opened {
    QString file;
    QString anchor;
    bool found = false;
  };
  // Once the dialog is up (the mode window reads the interface first),
  // press its "&Help", note where the manual opened, close both.
  auto pressHelp = [](Opened& opened) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &opened] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();
      poll->deleteLater();
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "&Help") b->click();
      if (TDocumentViewer* viewer = LastHelpViewer()) {
        opened.file = viewer->Browser->source().fileName();
        opened.anchor = viewer->Browser->source().fragment();
        opened.found = viewer->Browser->toPlainText().contains(opened.anchor == "filter" ? "Filtering Parameters"
                                                                                         : "Set PC Interface Mode");
        viewer->close();
      }
      dialog->reject();
    });
    poll->start(20);
  };
  Opened filter;
  pressHelp(filter);
  f.Action("Filter Messages...")->trigger();
  EXPECT_EQ(filter.file, "dialogs.html");
  EXPECT_EQ(filter.anchor, "filter");
  EXPECT_TRUE(filter.found);

  Opened mode;
  pressHelp(mode);
  f.Action("Set Mode")->trigger();
  EXPECT_EQ(mode.file, "dialogs.html");
  EXPECT_EQ(mode.anchor, "mode");
  EXPECT_TRUE(mode.found);
}

TEST_F(MainWindowTest, WhatsNewComesUpInFrontOfTheMainWindow) {
  TMainForm& f = Start();  // a first start: the notes are shown
  EXPECT_TRUE(WaitUntil([&] { return f.WhatsNewForm()->isVisible(); }, 2000));
  EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == f.WhatsNewForm(); }, 2000));
  f.WhatsNewForm()->reject();
}

TEST_F(MainWindowTest, SerialPortListOffersTheStoredPortOnlyWhereItExists) {
  QTemporaryFile device;  // stands for a pseudo-terminal typed in earlier
  ASSERT_TRUE(device.open());
  struct Case {
    QString stored;
    QStringList ports;
    QStringList items;
    QString selected;
  };
  const Case cases[] = {
      {"COM1", {"/dev/ttyS0", "/dev/ttyUSB0"}, {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0"},
      {"/dev/ttyUSB0", {"/dev/ttyS0", "/dev/ttyUSB0"}, {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyUSB0"},
      {device.fileName(), {"/dev/ttyS0"}, {"/dev/ttyS0", device.fileName()}, device.fileName()},
      {"COM1", {}, {}, ""},
  };
  TMainForm& f = Start();
  TOptionsForm& o = *f.OptionsForm();
  for (const Case& c : cases) {
    f.Settings().COMPort = c.stored.toStdString();
    o.SerialPortNames = [&c] { return c.ports; };
    f.Action("Program Options...")->trigger();
    QStringList items;
    for (int i = 0; i < o.ComPortComboBox->count(); ++i) items << o.ComPortComboBox->itemText(i);
    EXPECT_EQ(items, c.items) << c.stored.toStdString();
    EXPECT_EQ(o.ComPortComboBox->currentText(), c.selected) << c.stored.toStdString();
    o.accept();
    // OK keeps the stored port when there is none to choose from.
    EXPECT_EQ(f.Settings().COMPort, (c.selected.isEmpty() ? c.stored : c.selected).toStdString());
  }
}

TEST_F(MainWindowTest, MaximisedStartSavesTheNormalPlacement) {
  QSettings().setValue("Forms/Main/Width", 100000);
  TMainForm& f = Start();
  ASSERT_TRUE(f.windowState() & Qt::WindowMaximized);
  Close();
  QSettings s;
  EXPECT_EQ(s.value("Forms/Main/Width").toInt(), 800);
  EXPECT_EQ(s.value("Forms/Main/Height").toInt(), 600);
  TMainForm& again = Start();
  EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(again.size(), QSize(800, 600));
}

TEST_F(MainWindowTest, DialogsAreSizedToTheirTexts) {
  // The input box of "Interpret Command...": its title and a message fit.
  std::unique_ptr<QDialog> input(MakeInputDialog(nullptr, "Interpret Command", "Enter Command", ""));
  input->show();
  Settle();
  const QLineEdit* edit = input->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('D'))));
  EXPECT_GE(input->width(), input->fontMetrics().horizontalAdvance("Interpret Command") + 150);

  // A message box with a short text keeps its title whole.
  std::unique_ptr<QMessageBox> box(MakeMessageBox(nullptr, MsgIcon::Information, "OK", MsgButtons::Ok));
  box->show();
  Settle();
  EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()) + 150);

  // The filter grid's header keeps its captions whole when a cell is
  // selected (the selected column's caption is drawn bold).
  TFilterForm filter(false);
  filter.show();
  Settle();
  QTableWidget* grid = filter.AppGroupStringGrid;
  grid->setCurrentCell(0, 2);
  Settle();
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QString caption = grid->horizontalHeaderItem(c)->text();
    EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(caption) + 8) << caption.toStdString();
  }
  EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
}

}  // namespace
}  // namespace zelvo::test
