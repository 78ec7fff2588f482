/*
 * Runs the Traffic Analyser dialog: it builds its widgets, an AnalyserModel over the session's
 * analyser state and a one-second timer. Each tick asks FollowAnalyserLink whether the link still
 * stands, lets the model refresh, redraws the graph only when Refresh reports new data, and copies
 * the model's labels and grids into the tables. The chart shows messages and errors as area series
 * over line series, plus a grey "No link" band that is put into the chart or taken out of it as
 * slots need it. Every handler except OK and Help runs through Guard. TrafficAnalyserClick puts
 * the modal dialog between StartAnalyser and StopAnalyser.
 */
#include "diagnostics/qt/AnalyserForm.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "link/Traffic.h"
#include "shell/ApplicationException.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// A read-only table with both headers hidden, so the heading comes from data row 0 (see FillGrid).
// Columns stretch to the width and rows are 20 pixels tall, which the summary grid's fixed height
// counts on.
QTableWidget* MakeGrid(QWidget* parent, const char* name) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->hide();
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  g->verticalHeader()->setDefaultSectionSize(20);
  return g;
}

// Row 0 of the table is the heading row, shown bold like a fixed row.
void FillGrid(QTableWidget* g, const TextGrid& grid) {
  const int rows = static_cast<int>(grid.Rows.size());
  // The column count comes from row 0 alone: shorter rows are padded with empty cells and longer
  // rows are cut. An empty grid gives 0 rows and 0 columns.
  const int cols = rows > 0 ? static_cast<int>(grid.Rows[0].size()) : 0;
  // Counts are set only when they differ, so a tick with the same shape keeps the existing items.
  if (g->rowCount() != rows) g->setRowCount(rows);
  if (g->columnCount() != cols) g->setColumnCount(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto& row = grid.Rows[static_cast<std::size_t>(r)];
      const QString text =
          c < static_cast<int>(row.size()) ? QString::fromLatin1(row[static_cast<std::size_t>(c)]) : QString();
      auto* item = g->item(r, c);
      // Items are made once and then reused; the bold heading style is applied only when a row-0
      // item is created.
      if (!item) {
        item = new QTableWidgetItem;
        if (r == 0) {
          QFont f = item->font();
          f.setBold(true);
          item->setFont(f);
          item->setBackground(g->palette().button());
        }
        g->setItem(r, c, item);
      }
      // Text is set only on change, so a tick that changes nothing leaves the items untouched.
      if (item->text() != text) item->setText(text);
    }
}

// Whole labels on the left axis: the smallest step of 2, 5, 10, 20, 50 ...
// that needs at most six of them above 0 (five fixed ticks would put 7 and
// 22 on an axis up to 30).
std::int64_t LabelStep(std::int64_t maximum) {
  // Tries 2, 5, 10, then 20, 50, 100 and so on. For a maximum of 30: 30 > 12 (step 2), then 30 <=
  // 30 gives step 5, which labels 5..30. For a maximum of 100: 12, 30, 60 and 120 give step 20.
  for (std::int64_t base = 1;; base *= 10)
    for (std::int64_t m : {2, 5, 10})
      if (maximum <= 6 * m * base) return m * base;
}

}  // namespace

TAnalyserForm::TAnalyserForm(Traffic& traffic, QWidget* parent, std::function<AnalyserLinkView()> linkView)
    : QDialog(parent), traffic_(traffic), linkView_(std::move(linkView)) {
  // An empty callback is replaced by one that returns a default view, so FollowAnalyserLink always
  // gets something it can call.
  if (!linkView_) linkView_ = [] { return AnalyserLinkView{}; };
  setObjectName(QStringLiteral("AnalyserForm"));
  setWindowTitle(tr("Traffic Analyser"));
  Session& s = traffic_.GetSession();
  // The model reads the session's analyser counts, the hex-number setting and the unit type names.
  // It is kept for the dialog's lifetime.
  model_ = std::make_unique<AnalyserModel>(s.Analyser, traffic_.GetHost(), s.User.HexNumbers, s.Mmi.UnitTypeNames);

  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  ResetButton = new QPushButton(tr("Reset"), this);
  ResetButton->setObjectName(QStringLiteral("ResetButton"));
  TimeLabel = new QLabel(this);
  TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
  ElapsedTimeLabel = new QLabel(this);
  ElapsedTimeLabel->setObjectName(QStringLiteral("ElapsedTimeLabel"));
  bar->addWidget(ResetButton);
  bar->addSpacing(12);
  bar->addWidget(TimeLabel);
  bar->addSpacing(24);
  bar->addWidget(ElapsedTimeLabel);
  NoLinkLabel = new QLabel(this);
  NoLinkLabel->setObjectName(QStringLiteral("NoLinkLabel"));
  NoLinkLabel->setStyleSheet(QStringLiteral("color: #606060"));
  NoLinkLabel->hide();
  bar->addSpacing(24);
  bar->addWidget(NoLinkLabel);
  bar->addStretch();
  top->addLayout(bar);

  SummaryStringGrid = MakeGrid(this, "SummaryStringGrid");
  // Room for three 20-pixel rows plus a few pixels of frame.
  SummaryStringGrid->setFixedHeight(3 * 20 + 4);
  TypeStringGrid = MakeGrid(this, "TypeStringGrid");
  MMIStringGrid = MakeGrid(this, "MMIStringGrid");
  top->addWidget(SummaryStringGrid);
  auto* lists = new QHBoxLayout;
  lists->addWidget(TypeStringGrid);
  lists->addWidget(MMIStringGrid);
  top->addLayout(lists, 2);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  auto* graphPage = new QWidget;
  graphPage->setObjectName(QStringLiteral("GraphTabSheet"));
  auto* graphLayout = new QVBoxLayout(graphPage);
  auto* graphBar = new QHBoxLayout;
  graphBar->addWidget(new QLabel(tr("Update Rate"), graphPage));
  UpdateRateComboBox = new QComboBox(graphPage);
  UpdateRateComboBox->setObjectName(QStringLiteral("UpdateRateComboBox"));
  for (const char* name : kUpdateRateNames) UpdateRateComboBox->addItem(QString::fromLatin1(name));
  // The default index is set before the currentIndexChanged connection below, so it does not call
  // UpdateRateComboBoxChange.
  UpdateRateComboBox->setCurrentIndex(kDefaultUpdateRateIndex);
  PeakCheckBox = new QCheckBox(tr("Peak"), graphPage);
  PeakCheckBox->setObjectName(QStringLiteral("PeakCheckBox"));
  // Peak starts checked; its state is passed to model_->Graph on every redraw.
  PeakCheckBox->setChecked(true);
  graphBar->addWidget(UpdateRateComboBox);
  graphBar->addWidget(PeakCheckBox);
  graphBar->addStretch();
  graphLayout->addLayout(graphBar);

  Chart = new QChart;
  Chart->legend()->setAlignment(Qt::AlignTop);
  // An area series does not own its line series: the chart does.
  messagesLine_ = new QLineSeries(Chart);
  errorsLine_ = new QLineSeries(Chart);
  auto* messages = new QAreaSeries(messagesLine_);
  messages->setName(tr("Messages / sec"));
  messages->setColor(QColor(0, 0, 255, 160));
  messages->setBorderColor(Qt::blue);
  auto* errors = new QAreaSeries(errorsLine_);
  errors->setName(tr("Errors / sec"));
  errors->setColor(QColor(255, 0, 0, 200));
  errors->setBorderColor(Qt::red);
  // Slots during which the link was down at some moment: a grey band over
  // the whole height, drawn over the traffic. It is in the chart (and its
  // legend) only while such a slot shows; out of it, the window owns it.
  noLinkLine_ = new QLineSeries;
  noLink_ = new QAreaSeries(noLinkLine_);
  // Parenting the line to its area keeps the two together whether the area is in the chart or not.
  noLinkLine_->setParent(noLink_);
  noLink_->setParent(this);
  noLink_->setName(tr("No link"));
  noLink_->setColor(QColor(110, 110, 110, 120));
  // No pen: the band has no outline, only its translucent fill.
  noLink_->setPen(Qt::NoPen);
  Chart->addSeries(messages);
  Chart->addSeries(errors);
  axisY_ = new QValueAxis;
  // A placeholder range; DrawGraph replaces it with the model's axis maximum before the window
  // shows.
  axisY_->setRange(0, 20);
  axisY_->setLabelFormat(QStringLiteral("%d"));
  // Dynamic ticks anchored at 0 put labels at whole multiples of the LabelStep interval that
  // DrawGraph sets.
  axisY_->setTickType(QValueAxis::TicksDynamic);
  axisY_->setTickAnchor(0);
  axisX_ = new QValueAxis;
  // One x unit per history slot, so slot i is drawn at x = i.
  axisX_->setRange(0, kAnalyserHistorySlots - 1);
  axisX_->setVisible(false);  // no bottom axis: 60 points per page
  Chart->addAxis(axisY_, Qt::AlignLeft);
  Chart->addAxis(axisX_, Qt::AlignBottom);
  for (auto* series : {messages, errors}) {
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
  }
  ChartView = new QChartView(Chart, graphPage);
  ChartView->setObjectName(QStringLiteral("Chart"));
  ChartView->setRenderHint(QPainter::Antialiasing);
  ChartView->setMinimumHeight(220);
  graphLayout->addWidget(ChartView);
  PageControl->addTab(graphPage, tr("Graph"));

  // Made without a parent; addTab reparents it to the tab widget.
  MessageSourceStringGrid = MakeGrid(nullptr, "MessageSourceStringGrid");
  PageControl->addTab(MessageSourceStringGrid, tr("Message Source"));
  top->addWidget(PageControl, 3);

  auto* bottom = new QHBoxLayout;
  LogRateCheckBox = new QCheckBox(tr("Log message && error rate"), this);
  LogRateCheckBox->setObjectName(QStringLiteral("LogRateCheckBox"));
  LogAllCheckBox = new QCheckBox(tr("Log all messages"), this);
  LogAllCheckBox->setObjectName(QStringLiteral("LogAllCheckBox"));
  ReportButton = new QPushButton(tr("Report"), this);
  ReportButton->setObjectName(QStringLiteral("ReportButton"));
  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  HelpButton = new QPushButton(tr("Help"), this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  bottom->addWidget(LogRateCheckBox);
  bottom->addWidget(LogAllCheckBox);
  bottom->addStretch();
  bottom->addWidget(ReportButton);
  bottom->addWidget(OKButton);
  bottom->addWidget(HelpButton);
  top->addLayout(bottom);
  resize(760, 720);

  Timer = new QTimer(this);
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, [this] { Guard([this] { TimerTimer(); }); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { Guard([this] { ResetButtonClick(); }); });
  connect(UpdateRateComboBox, &QComboBox::currentIndexChanged, this,
          [this] { Guard([this] { UpdateRateComboBoxChange(); }); });
  connect(PeakCheckBox, &QCheckBox::clicked, this, [this] { Guard([this] { PeakCheckBoxClick(); }); });
  connect(LogRateCheckBox, &QCheckBox::clicked, this, [this] { Guard([this] { LogRateCheckBoxClick(); }); });
  connect(LogAllCheckBox, &QCheckBox::clicked, this, [this] { Guard([this] { LogAllCheckBoxClick(); }); });
  connect(ReportButton, &QPushButton::clicked, this, [this] { Guard([this] { ReportButtonClick(); }); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Help only emits the topic number 80; the receiver opens the help.
  connect(HelpButton, &QPushButton::clicked, this, [this] { emit helpRequested(80); });

  // The first fill and draw happen before the timer starts, so the window does not sit empty for
  // the first second.
  ShowModel();
  DrawGraph();
  Timer->start();
}

// However the dialog ends, destroying it stops rate logging and the message log.
TAnalyserForm::~TAnalyserForm() { CloseLogs(); }

void TAnalyserForm::Guard(const std::function<void()>& f) { Guarded(traffic_.GetHost(), f); }

void TAnalyserForm::ShowModel() {
  TimeLabel->setText(QString::fromLatin1(model_->TimeLabel()));
  ElapsedTimeLabel->setText(QString::fromLatin1(model_->ElapsedTimeLabel()));
  const QString noLink = QString::fromLatin1(model_->NoLinkText());
  if (NoLinkLabel->text() != noLink) NoLinkLabel->setText(noLink);
  // The label shows only while the model gives non-empty text.
  NoLinkLabel->setVisible(!noLink.isEmpty());
  FillGrid(SummaryStringGrid, model_->Summary());
  FillGrid(TypeStringGrid, model_->Types());
  FillGrid(MMIStringGrid, model_->Mmis());
  FillGrid(MessageSourceStringGrid, model_->Sources());
}

void TAnalyserForm::DrawGraph() {
  // The model chooses peak or non-peak values and the axis maximum.
  const AnalyserGraph g = model_->Graph(PeakCheckBox->isChecked());
  axisY_->setRange(0, g.AxisMaximum);
  axisY_->setTickInterval(static_cast<double>(LabelStep(g.AxisMaximum)));
  QList<QPointF> m, e;
  m.reserve(kAnalyserHistorySlots);
  e.reserve(kAnalyserHistorySlots);
  // Reads kAnalyserHistorySlots entries from Messages, Errors and NoLink.
  for (int i = 0; i < kAnalyserHistorySlots; ++i) {
    m.append(QPointF(i, g.Messages[static_cast<std::size_t>(i)]));
    e.append(QPointF(i, g.Errors[static_cast<std::size_t>(i)]));
  }
  // replace swaps the whole point list in one call instead of updating point by point.
  messagesLine_->replace(m);
  errorsLine_->replace(e);

  // The band: each run of marked slots from half a slot before its first
  // to half a slot after its last, joined along the base line.
  QList<QPointF> band;
  bool any = false;
  for (int i = 0; i < kAnalyserHistorySlots; ++i) {
    if (!g.NoLink[static_cast<std::size_t>(i)]) continue;
    int last = i;
    while (last + 1 < kAnalyserHistorySlots && g.NoLink[static_cast<std::size_t>(last + 1)]) ++last;
    // Example with 60 slots: marked slots 3..5 give the band points (2.5,0), (2.5,max), (5.5,max)
    // and (5.5,0). A run at slot 0 clamps to 0, and a run at slot 59 clamps to 59. Consecutive
    // runs meet on y = 0.
    const double from = std::max(i - 0.5, 0.0);
    const double to = std::min(last + 0.5, kAnalyserHistorySlots - 1.0);
    band << QPointF(from, 0) << QPointF(from, g.AxisMaximum) << QPointF(to, g.AxisMaximum) << QPointF(to, 0);
    any = true;
    // Jumps past the run just drawn; the loop's ++i then goes to the slot after it.
    i = last;
  }
  noLinkLine_->replace(band);
  const bool shown = Chart->series().contains(noLink_);
  if (any && !shown) {
    // Axes attach per series, so the band is attached again after each re-add.
    Chart->addSeries(noLink_);  // last: drawn over the traffic
    noLink_->attachAxis(axisX_);
    noLink_->attachAxis(axisY_);
  } else if (!any && shown) {
    Chart->removeSeries(noLink_);
    // removeSeries hands ownership back to the caller, so the window takes the band again and
    // deletes it at the end.
    noLink_->setParent(this);
  }
}

void TAnalyserForm::TimerTimer() {
  // The link check may wait for the interface (all-monitor mode set again
  // after a reconnect); the ticks that fire meanwhile only count.
  if (!following_) {
    // While FollowAnalyserLink is waiting, ticks that fire inside it find following_ set and skip
    // to refreshing.
    following_ = true;
    const AnalyserLink link = FollowAnalyserLink(*model_, traffic_, linkView_);
    following_ = false;
    // The link went for good (a dropped socket, a pulled cable, no
    // reconnecting): nothing more comes.
    if (link == AnalyserLink::Close) {
      // Stopped before reject so no further tick runs after the window is dismissed.
      Timer->stop();
      reject();
      return;
    }
  }
  // The graph is redrawn only when Refresh returns true; the labels and tables are refreshed on
  // every tick.
  if (model_->Refresh()) DrawGraph();
  // When the model has stopped rate logging on its own, the box is unticked. setChecked does not
  // emit clicked, so LogRateCheckBoxClick is not triggered.
  if (LogRateCheckBox->isChecked() && !model_->RateLogging()) LogRateCheckBox->setChecked(false);
  ShowModel();
}

// Redraws at once instead of waiting for the next Refresh that reports new data.
void TAnalyserForm::ResetButtonClick() {
  model_->Reset();
  ShowModel();
  DrawGraph();
}

// The combo index goes straight to the model, so the entries follow the kUpdateRateNames order.
void TAnalyserForm::UpdateRateComboBoxChange() { model_->SetUpdateRate(UpdateRateComboBox->currentIndex()); }

void TAnalyserForm::PeakCheckBoxClick() { DrawGraph(); }

void TAnalyserForm::LogRateCheckBoxClick() {
  // If the model refuses to start logging, the tick is taken back; setChecked emits no clicked, so
  // this handler does not run again.
  if (!model_->SetRateLogging(LogRateCheckBox->isChecked())) LogRateCheckBox->setChecked(false);
}

void TAnalyserForm::LogAllCheckBoxClick() {
  // The same pattern applies for the all-messages log, which is switched through the traffic
  // object.
  if (!SetAnalyserMessageLog(traffic_, LogAllCheckBox->isChecked())) LogAllCheckBox->setChecked(false);
}

QImage TAnalyserForm::GraphPicture() {
  // Tab 0 is the graph page, added first in the constructor.
  QWidget* page = PageControl->widget(0);
  return page->grab().toImage();
}

void TAnalyserForm::ReportButtonClick() {
  // The picture is of the "Graph" page, whichever page is in front.
  const QImage picture = GraphPicture();
  // The report goes under the host's data folder. The callback saves the graph picture as PNG at
  // whatever path the report writer passes and returns whether the save worked.
  WriteAnalyserReport(
      *model_, traffic_.GetHost(), traffic_.GetHost().DataFolder(),
      [&picture](const std::string& path) { return picture.save(QString::fromStdString(path), "PNG"); });
}

void TAnalyserForm::CloseLogs() {
  model_->SetRateLogging(false);
  // The message log is switched off if the session still marks it for file logging or the log file
  // is still open.
  if (traffic_.GetSession().Traffic.AnalyserLogToFile || traffic_.GetSession().Monitor.AnalyserLog.IsOpen())
    SetAnalyserMessageLog(traffic_, false);
}

void TAnalyserForm::closeEvent(QCloseEvent* e) {
  // The timer stops before the close goes ahead, so no tick runs on a closing window.
  Timer->stop();
  QDialog::closeEvent(e);
}

void TrafficAnalyserClick(Traffic& traffic, QWidget* parent, std::function<AnalyserLinkView()> linkView) {
  // If the analyser cannot start, no window opens and StopAnalyser is not called.
  if (!StartAnalyser(traffic)) return;
  {
    TAnalyserForm form(traffic, parent, std::move(linkView));
    form.exec();
    // OK ends with accept(), which does not go through closeEvent, so the timer is stopped here as
    // well. The block makes the form's destructor (CloseLogs) run before StopAnalyser.
    form.Timer->stop();
  }
  StopAnalyser(traffic);
}

}  // namespace zelvo
