// Absurd settings at start: every value read through its range, the window
// placed on the screen whatever the stored placement, and a stored port
// outside 1..65535 reported instead of wrapped to 16 bits.

#include <QAction>
#include <QScreen>
#include <QSettings>
#include <climits>

#include "link/qt/QtLink.h"
#include "qt/GuiFixture.h"
#include "shell/ProgramSettings.h"

namespace zelvo::test {
namespace {

TEST_F(MainWindowTest, AnAbsurdPlacementStillPutsTheWindowOnScreen) {
  struct Case {
    int left, top, width, height;
  };
  const Case cases[] = {
      {INT_MAX, INT_MAX, 800, 600},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {3000, 3000, 1, 1},
  };
  for (const Case& c : cases) {
    QSettings().clear();
    QSettings().setValue("Forms/Main/Left", c.left);
    QSettings().setValue("Forms/Main/Top", c.top);
    QSettings().setValue("Forms/Main/Width", c.width);
    QSettings().setValue("Forms/Main/Height", c.height);
    TMainForm& f = Start();
    const QRect screen = f.screen()->availableGeometry();
    EXPECT_FALSE(f.windowState() & Qt::WindowMaximized) << c.left;
    // On the screen, give or take the frame the platform puts around it.
    const QRect onScreen = screen.adjusted(-8, -8, 8, 8);
    EXPECT_TRUE(onScreen.contains(f.geometry())) << c.left;
    EXPECT_GE(f.width(), 100) << c.left;
    EXPECT_GE(f.height(), 100) << c.left;
    Close();
    // What was saved is a placement on the screen, not the stored absurdity.
    const QRect saved(QSettings().value("Forms/Main/Left").toInt(), QSettings().value("Forms/Main/Top").toInt(),
                      QSettings().value("Forms/Main/Width").toInt(), QSettings().value("Forms/Main/Height").toInt());
    EXPECT_TRUE(QRect(QPoint(0, 0), screen.size()).adjusted(-8, -8, 8, 8).contains(saved)) << c.left;
    EXPECT_GE(saved.width(), 100) << c.left;
  }
}

TEST_F(MainWindowTest, OutOfRangeOptionsGiveTheirDefaultsAndAreNotWrittenBack) {
  QSettings().setValue("Options/Port", 111837);
  QSettings().setValue("Options/TimeDP", INT_MAX);
  QSettings().setValue("Options/ConnectionType", INT_MAX);
  QSettings().setValue("Options/COMPort", QString(5 << 20, QLatin1Char('C')));
  TMainForm& f = Start();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "The stored TCP/IP port 111837 is not a port number (1 to 65535); port 14000 is used."});
  EXPECT_EQ(f.Settings().Port, 14000);
  EXPECT_EQ(f.Settings().TimeDP, 0);
  EXPECT_EQ(f.Settings().ConnectionType, kConnectionSerial);
  EXPECT_EQ(f.Settings().COMPort, "COM1");
  Close();
  EXPECT_EQ(QSettings().value("Options/Port").toInt(), 14000);
  EXPECT_EQ(QSettings().value("Options/TimeDP").toInt(), 0);
  EXPECT_EQ(QSettings().value("Options/ConnectionType").toInt(), 0);
  EXPECT_EQ(QSettings().value("Options/COMPort").toString().toStdString(), "COM1");
}

TEST_F(MainWindowTest, APortBeyond65535IsNotWrappedOntoAnother) {
  // 65536 + p is port p once cut to 16 bits: a server listens there.
  SimServer sim;
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
  const int port = 65536 + sim.Port();
  f.Settings().Port = port;
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Could not connect to IP Address 127.0.0.1:" + std::to_string(port)});
  EXPECT_FALSE(f.Link().IsOpen());
  EXPECT_EQ(sim.client, nullptr);
}

}  // namespace
}  // namespace zelvo::test
