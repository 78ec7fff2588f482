#pragma once
// "MMI Results": the 16 x 16 map of an installation, application or level
// scan, or the 256 bytes of a unit's EEPROM or RAM. The layout is the
// core's (diagnostics/MmiResultsView.h); this window paints it, runs the
// scans and views on request and refreshes every 15 seconds when asked.

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

#include "diagnostics/MmiResultsView.h"

class QCheckBox;
class QPushButton;

namespace zelvo {

class Traffic;

// The 377 x 387 image; a click reports where it landed.
class MmiImage : public QWidget {
  Q_OBJECT
 public:
  explicit MmiImage(QWidget* parent = nullptr);
  void SetImage(QImage image);
  const QImage& Image() const { return image_; }

 signals:
  void clicked(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

// The drawing painted on a white image, without antialiasing so that every
// text pixel has its legend colour.
QImage RenderMmiDrawing(const MmiDrawing& drawing);

class TMMIResultsForm : public QDialog {
  Q_OBJECT
 public:
  // `autoUpdate` is the "MMIAutoUpdate" program setting.
  TMMIResultsForm(Traffic& traffic, bool& autoUpdate, QWidget* parent = nullptr);
  ~TMMIResultsForm() override;

  void RunInstallationMMI();
  void RunApplicationMMI(int app);
  void RunLevelMMI(int app);
  void RunEEPROMData(int unitnumber);
  void RunRAMContents(int unitnumber);
  // Lays the view out again and, when the window is not shown, shows it
  // modally (the scans return when the user closes it).
  void Draw();
  void DiffHighlight();

  void RefreshButtonClick();
  void SaveButtonClick();
  void LoadButtonClick();
  void OKButtonClick();
  void AutoRefreshCheckBoxClick();
  void MMITimerTimer();
  void ImageMouseDown(int x, int y);

  const MmiView& View() const { return view_; }
  const MmiDrawing& Drawing() const { return drawing_; }

  MmiImage* Image;
  QPushButton* RefreshButton;
  QPushButton* SaveButton;
  QPushButton* LoadButton;
  QPushButton* OKButton;
  QPushButton* HelpButton;
  QCheckBox* AutoRefreshCheckBox;
  QTimer MMITimer;

  static constexpr int kHelpTopic = 40;
  static constexpr int kRefreshMs = 15000;

 signals:
  void helpRequested(int topic);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;

 private:
  void FormShow();
  void Relayout();
  // Runs a scan or a view with the busy cursor; false when it did not run.
  bool Running(const std::function<bool()>& run);
  // Reads a unit's EEPROM or RAM (kind kMmiEeprom or kMmiRam) and draws it.
  void RunUnitMemory(int unitnumber, int kind);

  Traffic& traffic_;
  bool& autoUpdate_;
  MmiView view_;
  MmiDrawing drawing_;
  bool running_ = false;
  bool showOnDraw_ = false;  // the run began with the window hidden
};

}  // namespace zelvo
