#pragma once
// "Traffic Analyser": the local interface in all-monitor mode while the
// window is open; once a second the core's analyser model turns the counts
// into the tables and the history graph shown here.

#include <QDialog>
#include <functional>
#include <memory>

#include "diagnostics/Analyser.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QChart;
class QChartView;
class QLineSeries;
class QAreaSeries;
class QValueAxis;

namespace zelvo {

class Traffic;

class TAnalyserForm : public QDialog {
  Q_OBJECT
 public:
  // `linkView` tells of the main window's reconnecting; without it a drop
  // closes the window.
  explicit TAnalyserForm(Traffic& traffic, QWidget* parent = nullptr, std::function<AnalyserLinkView()> linkView = {});
  ~TAnalyserForm() override;

  void ResetButtonClick();
  void UpdateRateComboBoxChange();
  void PeakCheckBoxClick();
  void LogRateCheckBoxClick();
  void LogAllCheckBoxClick();
  void ReportButtonClick();
  void TimerTimer();

  AnalyserModel& Model() { return *model_; }
  // The picture of the "Graph" page as the report shows it.
  QImage GraphPicture();

  QPushButton* ResetButton;
  QLabel* TimeLabel;
  QLabel* ElapsedTimeLabel;
  QLabel* NoLinkLabel;  // shown once the link was down while counting
  QTableWidget* SummaryStringGrid;
  QTableWidget* TypeStringGrid;
  QTableWidget* MMIStringGrid;
  QTableWidget* MessageSourceStringGrid;
  QTabWidget* PageControl;
  QComboBox* UpdateRateComboBox;
  QCheckBox* PeakCheckBox;
  QCheckBox* LogRateCheckBox;
  QCheckBox* LogAllCheckBox;
  QPushButton* ReportButton;
  QPushButton* OKButton;
  QPushButton* HelpButton;
  QTimer* Timer;
  QChart* Chart;
  QChartView* ChartView;

 signals:
  void helpRequested(int topic);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowModel();
  void DrawGraph();
  void CloseLogs();
  void Guard(const std::function<void()>& f);

  Traffic& traffic_;
  std::unique_ptr<AnalyserModel> model_;
  QLineSeries* messagesLine_;
  QLineSeries* errorsLine_;
  QLineSeries* noLinkLine_;
  QAreaSeries* noLink_;
  std::function<AnalyserLinkView()> linkView_;
  bool following_ = false;  // the link check of a tick waits for the interface
  QValueAxis* axisY_;
  QValueAxis* axisX_;
};

// "Traffic Analyser" of the main window: the steps before, the modal
// window, and the steps after (all-monitor mode ends there).
void TrafficAnalyserClick(Traffic& traffic, QWidget* parent, std::function<AnalyserLinkView()> linkView = {});

}  // namespace zelvo
