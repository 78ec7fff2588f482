// Dialogs as the display shows them: the real window on an X server (Xvfb),
// with traffic flowing, real message boxes and dialogs, and their pixels
// read back from the server. A dialog that never painted reads back black.
// This program needs an X display: it fails, and never skips, without one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "link/qt/QtLink.h"
#include "qt/GuiFixture.h"
#include "shell/qt/DocumentViewer.h"

namespace zelvo::test {

QString& SettingsFolder() {
  static QString folder;
  return folder;
}

namespace {

bool Exposed(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

// The window's pixels as the X server holds them, not as Qt would draw them.
QImage ServerPixels(QWidget* w) { return w->screen()->grabWindow(w->winId()).toImage(); }

// Painted: mostly not black, and more than a couple of colours (text, frames).
std::string PaintVerdict(const QImage& image) {
  if (image.isNull() || image.width() < 20 || image.height() < 20) return "no picture";
  qint64 black = 0;
  qint64 total = 0;
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      ++total;
      if (qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) < 24) ++black;
      if (colours.size() < 64) colours.insert(p);
    }
  if (black * 2 >= total) return "black (" + std::to_string(100 * black / total) + "% of the pixels)";
  if (colours.size() < 3) return "one flat colour";
  return "painted";
}

// Waits for the next `count` modal dialogs, one after the other; lets each
// be on the screen for a moment, reads its pixels back and closes it (so the
// exec that opened it returns).
class ModalGrabber : public QObject {
 public:
  explicit ModalGrabber(int count = 1) : count_(count) {
    clock_.start();
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(50);
  }
  // One verdict per dialog, in the order they came up.
  std::vector<std::string> verdicts;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (Exposed(modal) && modal != closed_) {
      if (exposedAt_ < 0) exposedAt_ = clock_.elapsed();
      if (clock_.elapsed() - exposedAt_ < 700) return;  // the dialog has had time to paint
      verdicts.push_back(PaintVerdict(ServerPixels(modal)));
      exposedAt_ = -1;
      closed_ = modal;
      if (static_cast<int>(verdicts.size()) == count_) poll_.stop();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    } else if (clock_.elapsed() > 30000) {
      poll_.stop();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    }
  }
  int count_;
  QTimer poll_;
  QElapsedTimer clock_;
  qint64 exposedAt_ = -1;
  QPointer<QWidget> closed_;
};

TEST(DialogsOnTheDisplay, AWindowThatNeverPaintsReadsBackBlack) {
  // The instrument itself: a dialog whose painting is held back is seen as
  // not painted, so the test below can tell a black dialog from a drawn one.
  ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb")
      << "these tests read pixels back from an X server: run them under xvfb-run";
  QDialog unpainted;
  unpainted.resize(300, 200);
  unpainted.setUpdatesEnabled(false);
  unpainted.show();
  ASSERT_TRUE(WaitUntil([&] { return Exposed(&unpainted); }, 10000));
  WaitUntil([] { return false; }, 700);
  EXPECT_NE(PaintVerdict(ServerPixels(&unpainted)), "painted");
}

TEST(DialogsOnTheDisplay, PaintWhileTheWindowIsBusyWithTraffic) {
  ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb")
      << "these tests read pixels back from an X server: run them under xvfb-run";
  QSettings().clear();
  QSettings().setValue("Options/ShowPCIData", true);  // no box while connecting
  SimServer sim;
  sim.pci.SetTrafficRate(2000);  // the rate the window is built to keep up with

  QtHost host;  // real boxes, shown and answered as a user would
  QSettingsStore store;
  TMainForm form(host, store, CommandLine({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())}));
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return Exposed(&form); }, 10000));

  // A first start shows What's New in front of the main window.
  QWidget* notes = form.WhatsNewForm();
  ASSERT_TRUE(WaitUntil([&] { return Exposed(notes); }, 10000));
  WaitUntil([] { return false; }, 700);
  EXPECT_EQ(PaintVerdict(ServerPixels(notes)), "painted") << "What's New";
  notes->close();

  form.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(form.Link().IsOpen());
  ASSERT_TRUE(WaitUntil([&] { return form.Link().ReceivedMessages() > 20; }, 10000)) << "no traffic";

  struct Case {
    const char* name;
    const char* action;
  };
  for (const Case& c :
       {Case{"PCI data box", "Get PCI Data"}, Case{"Program Options", "Program Options..."},
        Case{"Filtering Parameters", "Filter Messages..."}, Case{"Set PC Interface Mode", "Set Mode"}}) {
    ModalGrabber grab;
    form.Action(c.action)->trigger();  // returns once the grabber has closed the dialog
    WaitUntil([&] { return QApplication::activeModalWidget() == nullptr; }, 5000);
    EXPECT_EQ(grab.verdicts, std::vector<std::string>{"painted"}) << c.name;
  }

  // Dialogs opened from inside a wait: "Program Options" chosen while the
  // PCI data request waits for its replies, then the request's own box.
  {
    ModalGrabber grab(2);
    QTimer::singleShot(150, &form, [&form] { form.Action("Program Options...")->trigger(); });
    form.Action("Get PCI Data")->trigger();
    WaitUntil([&] { return QApplication::activeModalWidget() == nullptr; }, 5000);
    EXPECT_EQ(grab.verdicts, (std::vector<std::string>{"painted", "painted"})) << "dialogs opened inside a wait";
  }
  // The main window still paints once the dialogs are gone.
  WaitUntil([] { return false; }, 500);
  EXPECT_EQ(PaintVerdict(ServerPixels(&form)), "painted") << "main window";
  form.close();
}

}  // namespace
}  // namespace zelvo::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Never offscreen: the subject is what an X server shows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tervane Integrated Systems"));
  QApplication::setApplicationName(QStringLiteral("Zelvo Diagnostic"));
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  zelvo::test::SettingsFolder() = settings.path();
  return RUN_ALL_TESTS();
}
