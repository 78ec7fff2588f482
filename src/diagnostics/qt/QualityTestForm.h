/*
 * Declares the dialog with its widgets public, so a caller such as ReliabilityTestClick can reach
 * the buttons and Test(). The dialog owns its QualityTest through test_, and all refreshing goes
 * through ShowState.
 */
#pragma once
// "Reliability Test": shows the core's reliability test (diagnostics/
// QualityTest.h) and drives its one-second timer.

#include <QDialog>
#include <memory>

#include "diagnostics/QualityTest.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace zelvo {

class Traffic;

class TQualityTest : public QDialog {
  Q_OBJECT
 public:
  explicit TQualityTest(Traffic& traffic, QWidget* parent = nullptr);
  ~TQualityTest() override;

  void StartButtonClick();
  void StopButtonClick();
  void OkButtonClick();
  void PrintButtonClick();
  void TimerTimer();
  QualityTest& Test() { return *test_; }
  void ShowState();

  QPushButton* StartButton;
  QPushButton* StopButton;
  QPushButton* PrintButton;
  QPushButton* OkButton;
  QPushButton* HelpButton;
  QTabWidget* PageControl;
  QTableWidget* CALStringGrid;
  QTableWidget* SALStringGrid;
  // Indexed as the core's CountLabels result, not in the order shown on screen.
  QLabel* CountLabels[6];
  QLabel* VoltageLabels[4];
  QProgressBar* ProgressBar;
  QLabel* ProgressLabel;
  QTimer* Timer;

 signals:
  void helpRequested(int topic);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void Guard(const std::function<void()>& f);
  Traffic& traffic_;
  std::unique_ptr<QualityTest> test_;
  // True only while StartButtonClick is inside the core's Start.
  bool gathering_ = false;
};

// "Reliability Test" of the main window.
void ReliabilityTestClick(Traffic& traffic, TQualityTest& form);

}  // namespace zelvo
