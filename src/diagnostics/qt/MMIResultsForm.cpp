/*
 * Shows the results of MMI scans and unit memory reads. MmiImage displays a prepared QImage and
 * reports where it was clicked; RenderMmiDrawing paints the core's MmiDrawing (lines, legend
 * texts, then cell texts) onto that image. TMMIResultsForm runs each scan or read through Running,
 * which permits one at a time under a busy cursor. It then records the kind and parameter in
 * view_, and Draw lays the view out and shows the window modally when the run began with it
 * hidden. The form shares the session's Mmi state: a Redraw callback held while the form exists,
 * and ResultsVisible and AutoRefresh flags kept in step with showing and hiding.
 */
#include "diagnostics/qt/MMIResultsForm.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "diagnostics/MmiScan.h"
#include "diagnostics/UnitMemory.h"
#include "diagnostics/qt/BusyCursor.h"
#include "link/Traffic.h"
#include "shell/ApplicationException.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// MmiColourRgb supplies the RGB value for each palette colour.
QColor ToQt(MmiColour c) { return QColor::fromRgb(MmiColourRgb(c)); }

// The y position of the bottom row, shared by the five buttons and the Automatic Refresh box,
// which sits where Save and Load would be.
constexpr int kButtonsY = 408;

}  // namespace

MmiImage::MmiImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MMIImage"));
  // Fixed to the rendered image's size, so a click's x and y are image pixels.
  setFixedSize(kMmiImageWidth, kMmiImageHeight);
}

void MmiImage::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void MmiImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void MmiImage::mousePressEvent(QMouseEvent* event) {
  // Coordinates are relative to the widget and truncated to whole pixels before emitting.
  const QPoint at = event->position().toPoint();
  emit clicked(at.x(), at.y());
}

QImage RenderMmiDrawing(const MmiDrawing& d) {
  // The image starts fully white; the drawing only adds lines and text.
  QImage image(kMmiImageWidth, kMmiImageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (const MmiLine& l : d.Lines) {
    p.setPen(ToQt(l.Colour));
    p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
  }
  // The legend in a small font; the cells smaller still, so that three
  // digits fit the 23-pixel pitch of the map.
  QFont legend = p.font();
  legend.setPixelSize(11);
  legend.setStyleStrategy(QFont::NoAntialias);
  QFont cells = legend;
  cells.setPixelSize(9);
  auto text = [&p](const MmiText& t) {
    p.setPen(ToQt(t.Colour));
    const QString s = QString::fromStdString(t.Text);
    if (t.RightAligned)
      p.drawText(QRect(t.X - 60, t.Y, 60, 16), Qt::AlignRight | Qt::AlignTop, s);
    else
      p.drawText(QRect(t.X, t.Y, kMmiImageWidth, 16), Qt::AlignLeft | Qt::AlignTop, s);
  };
  p.setFont(legend);
  for (const MmiText& t : d.Texts) text(t);
  p.setFont(cells);
  // Empty cell texts are skipped.
  for (const MmiText& t : d.Cells)
    if (!t.Text.empty()) text(t);
  return image;
}

TMMIResultsForm::TMMIResultsForm(Traffic& traffic, bool& autoUpdate, QWidget* parent)
    : QDialog(parent), traffic_(traffic), autoUpdate_(autoUpdate) {
  setObjectName(QStringLiteral("MMIResultsForm"));
  setWindowTitle(tr("MMI Results"));
  setFixedSize(393, 440);
  Image = new MmiImage(this);
  Image->move(8, 8);
  auto button = [this](const QString& caption, const char* name, int x) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, kButtonsY, 72, 25);
    // No button becomes the dialog's default, so Enter does not press one.
    b->setAutoDefault(false);
    return b;
  };
  RefreshButton = button(tr("Refresh"), "RefreshButton", 8);
  SaveButton = button(tr("Save"), "SaveButton", 84);
  LoadButton = button(tr("Load"), "LoadButton", 160);
  OKButton = button(tr("OK"), "OKButton", 236);
  HelpButton = button(tr("Help"), "HelpButton", 312);
  // Shown only for the scans, where Save and Load are not.
  AutoRefreshCheckBox = new QCheckBox(tr("Automatic Refresh"), this);
  AutoRefreshCheckBox->setObjectName(QStringLiteral("AutoRefreshCheckBox"));
  AutoRefreshCheckBox->setGeometry(86, kButtonsY, 146, 25);
  // A 15-second interval; the timer runs only while auto-refresh is on for a scan.
  MMITimer.setInterval(kRefreshMs);

  // Every handler runs guarded: an error (a file that cannot be written)
  // becomes an error box and the window goes on.
  auto guarded = [this](void (TMMIResultsForm::*handler)()) {
    // The member handler is called through its pointer inside Guarded with the host.
    return [this, handler] { Guarded(traffic_.GetHost(), [&] { (this->*handler)(); }); };
  };
  connect(RefreshButton, &QPushButton::clicked, this, guarded(&TMMIResultsForm::RefreshButtonClick));
  connect(SaveButton, &QPushButton::clicked, this, guarded(&TMMIResultsForm::SaveButtonClick));
  connect(LoadButton, &QPushButton::clicked, this, guarded(&TMMIResultsForm::LoadButtonClick));
  // OK and the refresh box are connected unguarded.
  connect(OKButton, &QPushButton::clicked, this, &TMMIResultsForm::OKButtonClick);
  connect(HelpButton, &QPushButton::clicked, this, [this] { emit helpRequested(kHelpTopic); });
  connect(AutoRefreshCheckBox, &QCheckBox::clicked, this, &TMMIResultsForm::AutoRefreshCheckBoxClick);
  connect(&MMITimer, &QTimer::timeout, this, guarded(&TMMIResultsForm::MMITimerTimer));
  connect(Image, &MmiImage::clicked, this,
          [this](int x, int y) { Guarded(traffic_.GetHost(), [&] { ImageMouseDown(x, y); }); });

  MmiScanState& mmi = traffic_.GetSession().Mmi;
  // The core can ask for a fresh layout through this callback. The destructor clears it, so it
  // never calls a destroyed window.
  mmi.Redraw = [this] { Relayout(); };
}

TMMIResultsForm::~TMMIResultsForm() {
  MmiScanState& mmi = traffic_.GetSession().Mmi;
  mmi.Redraw = nullptr;
  mmi.ResultsVisible = false;
  mmi.AutoRefresh = false;
}

bool TMMIResultsForm::Running(const std::function<bool()>& run) {
  if (running_) return false;
  running_ = true;
  // Records whether the window was hidden when the run began; Draw shows it modally only in that
  // case.
  showOnDraw_ = !isVisible();
  bool ran = false;
  {
    const ScanBusyCursor busy;
    try {
      ran = run();
    } catch (...) {
      // running_ is cleared before the exception goes on, so a failed run does not block later
      // ones; the busy cursor is restored as its scope ends.
      running_ = false;
      throw;
    }
  }
  running_ = false;
  return ran;
}

void TMMIResultsForm::RunInstallationMMI() {
  // A scan that did not start leaves view_ and the picture as they were.
  if (!Running([this] { return zelvo::RunInstallationMMI(traffic_).Started; })) return;
  view_.Kind = kMmiInstallation;
  Draw();
}

void TMMIResultsForm::RunApplicationMMI(int app) {
  if (!Running([this, app] { return zelvo::RunApplicationMMI(traffic_, app).Started; })) return;
  view_.Kind = kMmiApplication;
  // Only the low byte of the application number is kept; for example, 0x138 is stored as 0x38.
  view_.FParameter = app & 0xFF;
  Draw();
}

void TMMIResultsForm::RunLevelMMI(int app) {
  if (!Running([this, app] { return zelvo::RunLevelMMI(traffic_, app).Started; })) return;
  view_.Kind = kMmiLevel;
  view_.FParameter = app & 0xFF;
  Draw();
}

void TMMIResultsForm::RunEEPROMData(int unitnumber) { RunUnitMemory(unitnumber, kMmiEeprom); }

void TMMIResultsForm::RunRAMContents(int unitnumber) { RunUnitMemory(unitnumber, kMmiRam); }

void TMMIResultsForm::RunUnitMemory(int unitnumber, int kind) {
  UnitMemoryRead read;
  MmiScanState& mmi = traffic_.GetSession().Mmi;
  if (!Running([&] {
        // If the MMI busy guard cannot be acquired, the run reports false and nothing is drawn.
        MmiBusyGuard guard(mmi);
        if (!guard.Acquired()) return false;
        mmi.MMIType = kind;
        read = ReadUnitMemory(traffic_, unitnumber, kind == kMmiRam);
        return true;
      }))
    return;
  // A unit that did not answer gets a warning, and the previous view stays.
  if (!read.Responded) {
    traffic_.GetHost().Message(MsgIcon::Warning,
                               NoUnitRespondingText(unitnumber, traffic_.GetSession().User.HexNumbers), MsgButtons::Ok);
    return;
  }
  view_.Kind = kind;
  view_.FExtraData = read.UnitType;
  view_.UnitData = read.Data;
  view_.FParameter = unitnumber & 0xFF;
  Draw();
}

void TMMIResultsForm::Relayout() {
  Session& s = traffic_.GetSession();
  // The layout comes from the view, the session's stored scan results and the hex setting; the
  // caption becomes the window title.
  drawing_ = LayoutMmiResults(view_, s.Mmi.MMIResults, s.User.HexNumbers);
  setWindowTitle(QString::fromStdString(drawing_.Caption));
  Image->SetImage(RenderMmiDrawing(drawing_));
}

void TMMIResultsForm::Draw() {
  // Copies the parameter into the session's Mmi state before laying out.
  traffic_.GetSession().Mmi.FParameter = view_.FParameter;
  Relayout();
  // A window closed while its refresh was waiting stays closed.
  if (!isVisible() && showOnDraw_) exec();
}

void TMMIResultsForm::DiffHighlight() { zelvo::DiffHighlight(view_); }

void TMMIResultsForm::FormShow() {
  view_.EnableDiffhighlight = false;
  // Kinds from kMmiInstallation through kMmiLevel count as scans. Save is shown for both memory
  // kinds, Load only for EEPROM.
  const bool scan = view_.Kind >= kMmiInstallation && view_.Kind <= kMmiLevel;
  SaveButton->setVisible(view_.Kind == kMmiEeprom || view_.Kind == kMmiRam);
  LoadButton->setVisible(view_.Kind == kMmiEeprom);
  AutoRefreshCheckBox->setVisible(scan);
  AutoRefreshCheckBox->setChecked(autoUpdate_);
  MmiScanState& mmi = traffic_.GetSession().Mmi;
  mmi.ResultsVisible = true;
  mmi.AutoRefresh = scan && autoUpdate_;
  // The timer runs only for a scan with the auto-update setting on; every other view stops it.
  if (scan && autoUpdate_)
    MMITimer.start();
  else
    MMITimer.stop();
  Relayout();
}

void TMMIResultsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Clears the session flags so the core knows no results window is showing and none auto-refreshes.
void TMMIResultsForm::hideEvent(QHideEvent* event) {
  MMITimer.stop();
  MmiScanState& mmi = traffic_.GetSession().Mmi;
  mmi.ResultsVisible = false;
  mmi.AutoRefresh = false;
  QDialog::hideEvent(event);
}

// Escape and the title-bar close go through the same cleanup as OK.
void TMMIResultsForm::reject() { OKButtonClick(); }

void TMMIResultsForm::AutoRefreshCheckBoxClick() {
  // Writes through the reference, so the program setting itself changes.
  autoUpdate_ = AutoRefreshCheckBox->isChecked();
  traffic_.GetSession().Mmi.AutoRefresh = autoUpdate_;
  if (autoUpdate_)
    MMITimer.start();
  else
    MMITimer.stop();
}

void TMMIResultsForm::MMITimerTimer() {
  // Stopped during the refresh and started again only if the window is still visible and the box
  // still ticked, so the 15 seconds count from the end of each refresh.
  MMITimer.stop();
  RefreshButtonClick();
  if (isVisible() && AutoRefreshCheckBox->isChecked()) MMITimer.start();
}

void TMMIResultsForm::RefreshButtonClick() {
  if (running_) return;
  DiffHighlight();
  switch (view_.Kind) {
    case kMmiInstallation: RunInstallationMMI(); break;
    case kMmiApplication: RunApplicationMMI(view_.FParameter); break;
    case kMmiLevel: RunLevelMMI(view_.FParameter); break;
    case kMmiEeprom: RunEEPROMData(view_.FParameter); break;
    case kMmiRam: RunRAMContents(view_.FParameter); break;
    // Other kinds, including no view, have nothing to refresh.
    default: break;
  }
}

void TMMIResultsForm::OKButtonClick() {
  traffic_.GetSession().Mmi.MMIType = kMmiNone;
  view_.EnableDiffhighlight = false;
  MMITimer.stop();
  // done() hides the dialog, so hideEvent clears the session flags.
  done(QDialog::Accepted);
}

void TMMIResultsForm::ImageMouseDown(int x, int y) {
  if (view_.Kind != kMmiEeprom || running_) return;
  const auto location = MemoryLocationAt(x, y);
  // MemoryLocationAt gives nothing for a click outside the byte cells.
  if (!location) return;
  // Redraws only when StoreUnitData reports a stored value.
  if (StoreUnitData(traffic_, view_, *location)) Draw();
}

void TMMIResultsForm::SaveButtonClick() {
  if (view_.Kind == kMmiEeprom || view_.Kind == kMmiRam) SaveDump(traffic_.GetHost(), view_);
}

void TMMIResultsForm::LoadButtonClick() {
  if (view_.Kind != kMmiEeprom || running_) return;
  // running_ blocks Refresh and image clicks while a dump loads, and is cleared again if the load
  // throws.
  running_ = true;
  try {
    LoadDump(traffic_, view_);
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
}

}  // namespace zelvo
