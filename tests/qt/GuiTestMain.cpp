// The GUI tests' main: one QApplication for every test, offscreen, with the
// settings and the data folder in a temporary folder of this process.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "qt/GuiFixture.h"

namespace zelvo::test {
QString& SettingsFolder() {
  static QString folder;
  return folder;
}
}  // namespace zelvo::test

int main(int argc, char** argv) {
  // Test discovery runs this program too, without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tervane Integrated Systems"));
  QApplication::setApplicationName(QStringLiteral("Zelvo Diagnostic"));
  // Each test process gets folders of its own: the logs' names change once a
  // second, so two tests logging at once in a shared folder would collide.
  QTemporaryDir settings;
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    qputenv(variable, QString(settings.path() + QLatin1Char('/') + QLatin1String(variable)).toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  zelvo::test::SettingsFolder() = settings.path();
  return RUN_ALL_TESTS();
}
