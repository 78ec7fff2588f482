// The Help menu and printing of the traffic lists.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "monitor/qt/MonitorMemo.h"
#include "shell/ApplicationSupport.h"
#include "shell/Caption.h"
#include "shell/qt/DocumentViewer.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"
#include "zelvo/Version.h"

namespace zelvo {

void TMainForm::HelpContentsItemClick() { OpenManual(QStringLiteral("index.html")); }

void TMainForm::OpenManual(const QString& page, const QString& anchor) {
  // Asked from a modal dialog, the manual belongs to that dialog, or the
  // dialog's modality would keep it from being read or closed.
  QWidget* modal = QApplication::activeModalWidget();
  auto* viewer =
      new TDocumentViewer(QStringLiteral("Zelvo Diagnostic Utility Help"),
                          DocumentsFolder() + QStringLiteral("/manual/") + page, modal ? modal : this, anchor);
  viewer->setObjectName(QStringLiteral("HelpViewer"));
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

void TMainForm::ShowHelpTopic(int topic) {
  // The help topics of the dialogs and the places of the manual that cover them.
  struct Place {
    int topic;
    const char* page;
    const char* anchor;
  };
  static constexpr Place kPlaces[] = {
      {4, "dialogs.html", "mode"},      // "Set PC Interface Mode"
      {100, "dialogs.html", "filter"},  // "Filtering Parameters"
  };
  for (const Place& p : kPlaces)
    if (p.topic == topic) return OpenManual(QString::fromLatin1(p.page), QString::fromLatin1(p.anchor));
  OpenManual(QStringLiteral("index.html"));
}

void TMainForm::HelpWhatsNewItemClick() { whatsNewForm_->ShowNotes(); }

void TMainForm::HelpAboutItemClick() {
  auto* about = new QDialog(this);
  about->setObjectName(QStringLiteral("AboutBox"));
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->setWindowTitle(QStringLiteral("About"));
  auto* text = new QLabel(QStringLiteral("<h2>%1</h2><p>Version %2</p><p>Tervane Integrated Systems</p>")
                              .arg(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()),
                                   QString::fromLatin1(kProgramVersion)));
  text->setObjectName(QStringLiteral("AboutText"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, about, &QDialog::accept);
  auto* layout = new QVBoxLayout(about);
  layout->addWidget(text);
  layout->addWidget(buttons);
  about->open();
}

void TMainForm::HelpApplicationSupportItemClick() {
  host_.Message(MsgIcon::Information, ApplicationSupportText(settings_.HexNumbers), MsgButtons::Ok);
}

namespace {

// The traffic lists as one document, each under its header, colours kept.
void AppendPane(QTextCursor& out, const QString& header, const QPlainTextEdit& pane) {
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  out.insertText(header, bold);
  out.insertBlock();
  QTextCursor all(pane.document());
  all.select(QTextCursor::Document);
  out.insertFragment(all.selection());
  out.insertBlock();
  out.insertBlock();
}

}  // namespace

void TMainForm::FilePrintItemClick() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  if (host_.TestMode()) {
    // No printer dialog in tests: the lists go to a PDF in the data folder.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(host_.DataFolder()) + QStringLiteral("/print.pdf"));
  } else {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  TransmitMemo->Flush();
  ReceiveMemo->Flush();
  QTextDocument document;
  document.setDefaultFont(TransmitMemo->font());
  QTextCursor out(&document);
  AppendPane(out, TransmitHeader->text(), *TransmitMemo);
  if (!settings_.CombineLists) AppendPane(out, ReceiveHeader->text(), *ReceiveMemo);
  document.print(printer_.get());
}

void TMainForm::FilePrintSetupItemClick() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  if (host_.TestMode()) return;
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

}  // namespace zelvo
