/*
 * Builds the "Reliability Test" dialog around a QualityTest core object and keeps it on screen.
 * The CAL tab lists the units beside a colour legend, and the SAL tab, count labels and voltage
 * labels are filled from the core's text rows. Start runs the core's blocking data gathering with
 * a progress callback. After that, a single-shot one-second timer calls Tick and ShowState, and it
 * re-arms only while the test runs and the dialog is visible. Stop, Ok, a lost link and hiding all
 * stop the timer; ShowState is the one place that copies core state into widgets.
 */
#include "diagnostics/qt/QualityTestForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "diagnostics/CalEngine.h"
#include "link/MonitorPort.h"
#include "link/Traffic.h"
#include "shell/ApplicationException.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// Makes a read-only grid with no row numbers, columns sharing the width equally and 20-pixel rows;
// the name becomes its object name.
QTableWidget* MakeGrid(const char* name) {
  auto* g = new QTableWidget;
  g->setObjectName(QString::fromLatin1(name));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  g->verticalHeader()->setDefaultSectionSize(20);
  return g;
}

// Yellow and Red keep their colour and any other rating is white, which matches the legend, where
// Perfect and Good are white.
QColor RatingColour(ConditionColour c) {
  switch (c) {
    case ConditionColour::Yellow: return Qt::yellow;
    case ConditionColour::Red: return Qt::red;
    default: return Qt::white;
  }
}

}  // namespace

TQualityTest::TQualityTest(Traffic& traffic, QWidget* parent) : QDialog(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("QualityTest"));
  setWindowTitle(tr("Reliability Test"));
  test_ = std::make_unique<QualityTest>(traffic_);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  StartButton = new QPushButton(tr("Start"), this);
  StartButton->setObjectName(QStringLiteral("StartButton"));
  StopButton = new QPushButton(tr("Stop"), this);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  bar->addWidget(StartButton);
  bar->addWidget(StopButton);
  bar->addStretch();
  top->addLayout(bar);

  PageControl = new QTabWidget(this);
  auto* calPage = new QWidget;
  auto* calLayout = new QHBoxLayout(calPage);
  CALStringGrid = MakeGrid("CALStringGrid");
  calLayout->addWidget(CALStringGrid, 1);
  auto* legend = new QGroupBox(tr("Acceptable Limits"), calPage);
  auto* legendLayout = new QVBoxLayout(legend);
  // Each entry is a name, a limit text and a CSS colour name; the name label is painted in that
  // colour so the legend matches the grid's rating backgrounds.
  const char* legends[4][3] = {{"Perfect", "0 Failures", "white"},
                               {"Good", "Failures: <= 1%", "white"},
                               {"Marginal", "Failures: <= 10%", "yellow"},
                               {"Poor", "Failures: > 10%", "red"}};
  for (const auto& l : legends) {
    auto* name = new QLabel(QString::fromLatin1(l[0]), legend);
    name->setAutoFillBackground(true);
    name->setStyleSheet(QStringLiteral("background-color: %1; color: black; padding: 2px;").arg(QLatin1String(l[2])));
    legendLayout->addWidget(name);
    legendLayout->addWidget(new QLabel(QString::fromLatin1(l[1]), legend));
  }
  legendLayout->addStretch();
  calLayout->addWidget(legend);
  PageControl->addTab(calPage, tr("CAL"));
  SALStringGrid = MakeGrid("SALStringGrid");
  PageControl->addTab(SALStringGrid, tr("SAL"));
  top->addWidget(PageControl, 1);

  for (int i = 0; i < 6; ++i) {
    CountLabels[i] = new QLabel(this);
    CountLabels[i]->setObjectName(QStringLiteral("CountLabel%1").arg(i));
  }
  for (int i = 0; i < 4; ++i) {
    VoltageLabels[i] = new QLabel(this);
    VoltageLabels[i]->setObjectName(QStringLiteral("VoltageLabel%1").arg(i));
  }
  top->addWidget(CountLabels[1]);  // "PCI acknowledgements"
  auto* groups = new QHBoxLayout;
  auto* failures = new QGroupBox(tr("Failures"), this);
  auto* fl = new QVBoxLayout(failures);
  // CountLabels[1] stands alone above the groups, and the Failures group shows the rest in the
  // order 2, 3, 4, 5, 0, so the screen order differs from the index order the core fills.
  for (int i : {2, 3, 4, 5, 0}) fl->addWidget(CountLabels[i]);
  auto* volts = new QGroupBox(tr("Unit Voltages"), this);
  auto* vl = new QVBoxLayout(volts);
  for (auto* l : VoltageLabels) vl->addWidget(l);
  groups->addWidget(failures);
  groups->addWidget(volts);
  top->addLayout(groups);

  auto* bottom = new QHBoxLayout;
  // The translatable text keeps a CR LF pair, which is turned into a plain newline so the label
  // shows two lines.
  ProgressLabel = new QLabel(tr("Gathering\r\nData...").replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  // Both stay hidden until a gathering run or ShowState reports progress.
  ProgressLabel->hide();
  ProgressBar->hide();
  PrintButton = new QPushButton(tr("Print..."), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  OkButton = new QPushButton(tr("Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  HelpButton = new QPushButton(tr("Help"), this);
  bottom->addWidget(ProgressLabel);
  bottom->addWidget(ProgressBar, 1);
  bottom->addStretch();
  bottom->addWidget(PrintButton);
  bottom->addWidget(OkButton);
  bottom->addWidget(HelpButton);
  top->addLayout(bottom);
  resize(720, 560);

  // Single-shot, so a tick that takes longer than the interval cannot overlap the next one.
  Timer = new QTimer(this);
  Timer->setInterval(1000);
  Timer->setSingleShot(true);  // the tick turns it back on when it is done
  connect(Timer, &QTimer::timeout, this, [this] { Guard([this] { TimerTimer(); }); });
  connect(StartButton, &QPushButton::clicked, this, [this] { Guard([this] { StartButtonClick(); }); });
  connect(StopButton, &QPushButton::clicked, this, [this] { Guard([this] { StopButtonClick(); }); });
  connect(OkButton, &QPushButton::clicked, this, [this] { Guard([this] { OkButtonClick(); }); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { Guard([this] { PrintButtonClick(); }); });
  // Help is not routed through Guard; it only emits the topic.
  connect(HelpButton, &QPushButton::clicked, this, [this] { emit helpRequested(120); });
  // Fills the grids once, so the dialog has its headers before it is first shown.
  ShowState();
}

// The timer stops first, so no further TimerTimer call reaches the core once it is hidden.
TQualityTest::~TQualityTest() {
  Timer->stop();
  test_->Hide();
}

void TQualityTest::Guard(const std::function<void()>& f) { Guarded(traffic_.GetHost(), f); }

// Showing only refreshes; the timer is started by StartButtonClick and TimerTimer, never here.
void TQualityTest::showEvent(QShowEvent* e) {
  test_->Show();
  ShowState();
  QDialog::showEvent(e);
}

// Pairs with showEvent's Show and stops the ticks, so a hidden dialog does not poll.
void TQualityTest::hideEvent(QHideEvent* e) {
  test_->Hide();
  Timer->stop();
  QDialog::hideEvent(e);
}

void TQualityTest::ShowState() {
  // Row 0 of rows is the header, so the grid gets rows.size() − 1 rows; three rows give a header
  // plus grid rows 0 and 1. Existing items are reused and reset to black on white on each pass, so
  // a red address or rating colour from the last refresh does not linger.
  auto fill = [](QTableWidget* g, const std::vector<std::vector<std::string>>& rows) {
    const int n = static_cast<int>(rows.size()) - 1;
    const int cols = static_cast<int>(rows[0].size());
    g->setColumnCount(cols);
    g->setRowCount(std::max(n, 0));
    for (int c = 0; c < cols; ++c)
      g->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(rows[0][static_cast<std::size_t>(c)])));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < cols; ++c) {
        auto* item = g->item(r, c);
        if (!item) g->setItem(r, c, item = new QTableWidgetItem);
        item->setText(QString::fromLatin1(rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]));
        item->setForeground(Qt::black);
        item->setBackground(Qt::white);
      }
  };
  const auto& units = test_->UnitRows();
  fill(CALStringGrid, units);
  // Grid row r − 1 shows units[r], and UnitCondition takes the units index r, not the grid row.
  // Rows with an empty address keep plain black on white.
  for (int r = 1; r < static_cast<int>(units.size()); ++r) {
    const std::string& address = units[static_cast<std::size_t>(r)][0];
    if (address.empty()) continue;
    if (address.back() == '#') {  // an address conflict: in red, without the mark
      auto* a = CALStringGrid->item(r - 1, 0);
      a->setText(QString::fromLatin1(address.substr(0, address.size() - 1)));
      a->setForeground(Qt::red);
    }
    const UnitRating rating = test_->UnitCondition(r);
    auto* c = CALStringGrid->item(r - 1, 3);
    // The rating text replaces column 3 only where that cell reads "0"; the background colour is
    // set on every row that has an address.
    if (units[static_cast<std::size_t>(r)][3] == "0") c->setText(QString::fromLatin1(rating.Text));
    c->setBackground(RatingColour(rating.Colour));
  }
  fill(SALStringGrid, test_->SalRows());
  const auto counts = test_->CountLabels();
  for (int i = 0; i < 6; ++i) CountLabels[i]->setText(QString::fromLatin1(counts[static_cast<std::size_t>(i)]));
  for (int i = 0; i < 4; ++i) {
    VoltageLabels[i]->setText(QString::fromLatin1(test_->VoltageLabels()[static_cast<std::size_t>(i)]));
    VoltageLabels[i]->setStyleSheet(test_->VoltageRed()[static_cast<std::size_t>(i)] ? QStringLiteral("color: red")
                                                                                     : QString());
  }
  // While gathering, the Start callback controls the bar; otherwise a negative ProgressPosition
  // hides it and 0 or more shows that value.
  if (!gathering_) {
    const int p = test_->ProgressPosition();
    ProgressBar->setVisible(p >= 0);
    ProgressLabel->setVisible(p >= 0);
    if (p >= 0) ProgressBar->setValue(p);
  }
}

void TQualityTest::StartButtonClick() {
  if (gathering_) return;  // the scans pump the queue: a second click waits its turn
  Timer->stop();
  // Set before Start, so a reentrant click returns and ShowState leaves the progress widgets to
  // the callback.
  gathering_ = true;
  StartButton->setEnabled(false);
  // Start returns only when gathering is over; the callback moves the 0..100 bar each time it is
  // called.
  test_->Start([this](int p) {
    ProgressBar->show();
    ProgressLabel->show();
    ProgressBar->setValue(p);
  });
  gathering_ = false;
  StartButton->setEnabled(true);
  ProgressBar->hide();
  ProgressLabel->hide();
  ShowState();
  // Polling starts only if Start left the test running and the dialog is still on screen.
  if (test_->Running() && isVisible()) Timer->start();
}

void TQualityTest::TimerTimer() {
  // A tick still queued after Stop does nothing.
  if (!test_->Running()) return;
  // Tick returns false when the link is down; the state is still shown first, so the last readings
  // appear before stopping.
  const bool linkUp = test_->Tick();
  ShowState();
  if (!linkUp) {
    StopButtonClick();
    return;
  }
  // Re-armed only after this tick has finished, so the next tick comes one second after it ends.
  if (test_->Running() && isVisible()) Timer->start();
}

// The timer stops before the core, so no tick runs against a stopped test.
void TQualityTest::StopButtonClick() {
  Timer->stop();
  test_->Stop();
  ShowState();
}

void TQualityTest::OkButtonClick() {
  StopButtonClick();
  accept();
}

// Prints the core's raw unit rows, header included, so a conflicting address keeps its trailing
// '#' and column 3 shows the core's own text rather than the rating. Every cell and label is
// HTML-escaped, and cancelling the print dialog prints nothing.
void TQualityTest::PrintButtonClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QString html = QStringLiteral("<h2>Network Reliability Test results</h2><table border=1 cellspacing=0>");
  for (const auto& row : test_->UnitRows()) {
    html += QStringLiteral("<tr>");
    for (const auto& cell : row) html += QStringLiteral("<td>") + QString::fromLatin1(cell).toHtmlEscaped() + "</td>";
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table><p>");
  for (const auto& l : test_->CountLabels()) html += QString::fromLatin1(l).toHtmlEscaped() + "<br>";
  for (const auto& l : test_->VoltageLabels()) html += QString::fromLatin1(l).toHtmlEscaped() + "<br>";
  QTextDocument doc;
  doc.setHtml(html);
  doc.print(&printer);
}

// Logs the start on the monitor, returns without opening the dialog when CheckRemoteNetworkPath
// rejects the remote path, sets the default mode, then runs the dialog modally.
void ReliabilityTestClick(Traffic& traffic, TQualityTest& form) {
  traffic.Monitor().DisplaySerialString(kStringComment, "## : Starting Network Reliability Test");
  if (!CheckRemoteNetworkPath(traffic.GetSession().User.Remote, traffic.GetHost())) return;
  SetDefaultMode(traffic);
  form.exec();
  // Closed with the close box while running: the results are printed now.
  if (form.Test().Running()) form.StopButtonClick();
}

}  // namespace zelvo
