/*
 * Finds the folder that holds the program's HTML documents and builds two dialogs on it: a viewer
 * that opens one document, optionally at an anchor, and the What's New form that shows the release
 * notes. DocumentsFolder picks the folder by looking for RELEASE_NOTES.html, and both dialogs show
 * a "not found" line with the full path when their file is missing. ShowNotes loads the notes and
 * the stored AutoShow tick before showing the form, and done hands the tick back to
 * WhatsNewRemember however the form closes.
 */
#include "shell/qt/DocumentViewer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/ProgramSettings.h"
#include "shell/SettingsStore.h"
#include "zelvo/Version.h"

namespace zelvo {

// The environment variable wins only when it names an existing folder. Otherwise the first
// candidate that holds RELEASE_NOTES.html is taken. When none does, docs beside the program is
// returned even if it does not exist, so the viewers report a missing file at a concrete path
// rather than get an empty one.
QString DocumentsFolder() {
  const QString env = qEnvironmentVariable("ZELVO_DOCS_DIR");
  if (!env.isEmpty() && QFileInfo(env).isDir()) return env;
  const QDir app(QCoreApplication::applicationDirPath());
  // Installed: bin/../share/doc/zelvo-diagnostic; from a build folder: the
  // source tree's docs/ above it.
  for (const char* relative : {"../share/doc/zelvo-diagnostic", "docs", "../docs", "../../docs"}) {
    const QString candidate = app.absoluteFilePath(QString::fromLatin1(relative));
    if (QFileInfo::exists(candidate + QStringLiteral("/RELEASE_NOTES.html"))) return QDir::cleanPath(candidate);
  }
  return app.absoluteFilePath(QStringLiteral("docs"));
}

namespace {

// The search path is the document's own folder, so relative images and links inside it resolve.
// The browser has no parent here; it is owned by whichever layout it is added to.
QTextBrowser* MakeBrowser(const QString& file, const QString& anchor) {
  auto* browser = new QTextBrowser;
  browser->setOpenExternalLinks(true);
  browser->setSearchPaths({QFileInfo(file).absolutePath()});
  if (QFileInfo::exists(file)) {
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser->setSource(url);
  } else
    browser->setPlainText(QStringLiteral("Document not found: ") + file);
  return browser;
}

}  // namespace

TDocumentViewer::TDocumentViewer(const QString& title, const QString& file, QWidget* parent, const QString& anchor)
    : QDialog(parent) {
  setWindowTitle(title);
  // Deleted when closed, so each viewer is a one-off window made per request and needs no owner to
  // clean it up.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 560);
  Browser = MakeBrowser(file, anchor);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Browser);
  layout->addWidget(buttons);
}

TWhatsNewForm::TWhatsNewForm(SettingsStore& store, QWidget* parent) : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("WhatsNewForm"));
  setWindowTitle(QStringLiteral("What's New"));
  resize(640, 480);
  Browser = new QTextBrowser;
  Browser->setOpenExternalLinks(true);
  AutoShowCheckBox = new QCheckBox(QStringLiteral("Show at every start"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Browser);
  layout->addWidget(AutoShowCheckBox);
  layout->addWidget(buttons);
}

void TWhatsNewForm::ShowNotes() {
  const QString file = DocumentsFolder() + QStringLiteral("/RELEASE_NOTES.html");
  if (QFileInfo::exists(file))
    Browser->setSource(QUrl::fromLocalFile(file));
  else
    Browser->setPlainText(QStringLiteral("Release notes not found: ") + file);
  // The tick starts from the stored AutoShow value, and is on when nothing is stored yet.
  AutoShowCheckBox->setChecked(store_.ReadBool(kWhatsNewSection, "AutoShow", true));
  show();
  raise();
  activateWindow();
}

// Overriding done rather than a button's signal catches every way the dialog ends, including
// Escape and the Close button's reject.
void TWhatsNewForm::done(int result) {
  // Seen: the notes of this version come back only while the tick is set.
  WhatsNewRemember(store_, kProgramVersion, AutoShowCheckBox->isChecked());
  QDialog::done(result);
}

}  // namespace zelvo
