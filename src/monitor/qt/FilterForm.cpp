/*
 * A Qt dialog that shows and edits the FilterFormModel held in model_. The constructor builds the
 * widgets, and ShowModel then copies the model into them. Before each model operation (More, Less,
 * GetData), ReadControls copies the edit boxes, the checked direction and the App and Groups cells
 * back; ShowModel redraws afterwards. Cell edits also reach the model as they happen, through
 * AppGroupStringGridCellChanged. showing_ and signal blockers keep the dialog's own writes to the
 * grid out of that slot. The free functions below run the dialog for the session's live filter and
 * style the warning label.
 */
#include "monitor/qt/FilterForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "decode/Decode.h"
#include "monitor/Monitor.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// Column indexes of AppGroupStringGrid, which BuildControls creates with exactly these three
// columns.
enum Column { kAppColumn = 0, kDescriptionColumn = 1, kGroupsColumn = 2 };

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rows added by setRowCount start with no items, so an empty item is made on first use; setItem
// gives the grid ownership of it.
QTableWidgetItem* Cell(QTableWidget* grid, int row, int column) {
  auto* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  return item;
}

}  // namespace

// hex_ is set in the initialiser list because BuildControls reads it for the labels, headers and
// column widths. Until SetData is called, ShowModel shows the default-constructed model.
TFilterForm::TFilterForm(bool hexNumbers, QWidget* parent) : QDialog(parent), hex_(hexNumbers) {
  setObjectName(QStringLiteral("FilterForm"));
  setWindowTitle(QString::fromUtf8(kFilterFormCaption));
  BuildControls();
  ShowModel();
}

void TFilterForm::BuildControls() {
  auto* top = new QVBoxLayout(this);
  NetworkLabel = new QLabel(Q(NetworkLabelText(hex_)), this);
  NetworkEdit = new QLineEdit(this);
  AddressLabel = new QLabel(Q(AddressLabelText(hex_)), this);
  AddressEdit = new QLineEdit(this);
  for (QWidget* w : std::initializer_list<QWidget*>{NetworkLabel, NetworkEdit, AddressLabel, AddressEdit})
    top->addWidget(w);

  top->addWidget(new QLabel(QString::fromUtf8(kFilterAppGroupLabel), this));
  AppGroupStringGrid = new QTableWidget(0, 3, this);
  QStringList headers;
  for (const auto& h : AppGroupHeaders(hex_)) headers.push_back(Q(h));
  AppGroupStringGrid->setHorizontalHeaderLabels(headers);
  AppGroupStringGrid->verticalHeader()->hide();
  AppGroupStringGrid->horizontalHeader()->setStretchLastSection(true);
  // This runs after the header labels are set, because the widths are measured from those
  // captions.
  SizeGridColumns(headers);
  top->addWidget(AppGroupStringGrid);

  auto* rows = new QHBoxLayout;
  LessButton = new QPushButton(tr("Less Rows"), this);
  MoreButton = new QPushButton(tr("More Rows"), this);
  rows->addWidget(LessButton);
  rows->addWidget(MoreButton);
  rows->addStretch();
  top->addLayout(rows);

  TxRxRadioGroup = new QGroupBox(this);
  auto* direction = new QVBoxLayout(TxRxRadioGroup);
  // There is one button per direction, labelled from kFilterDirectionItems in index order. The
  // index is the model's Direction. The buttons share one parent, so checking one unchecks the
  // others.
  for (std::size_t i = 0; i < TxRxRadioButtons.size(); ++i) {
    TxRxRadioButtons[i] = new QRadioButton(QString::fromUtf8(kFilterDirectionItems[i]), TxRxRadioGroup);
    direction->addWidget(TxRxRadioButtons[i]);
  }
  top->addWidget(TxRxRadioGroup);

  auto* buttons = new QHBoxLayout;
  ClearButton = new QPushButton(tr("Clear"), this);
  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(tr("Cancel"), this);
  HelpButton = new QPushButton(tr("&Help"), this);
  for (auto* b : {ClearButton, OKButton, CancelButton, HelpButton}) buttons->addWidget(b);
  top->addLayout(buttons);

  // The system's control names, so a window can find them by name.
  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {NetworkLabel, "NetworkLabel"},
           {NetworkEdit, "NetworkEdit"},
           {AddressLabel, "AddressLabel"},
           {AddressEdit, "AddressEdit"},
           {AppGroupStringGrid, "AppGroupStringGrid"},
           {LessButton, "LessButton"},
           {MoreButton, "MoreButton"},
           {TxRxRadioGroup, "TxRxRadioGroup"},
           {ClearButton, "ClearButton"},
           {OKButton, "OKButton"},
           {CancelButton, "CancelButton"},
           {HelpButton, "HelpButton"},
       })
    w->setObjectName(QString::fromLatin1(name));

  connect(LessButton, &QPushButton::clicked, this, &TFilterForm::LessButtonClick);
  connect(MoreButton, &QPushButton::clicked, this, &TFilterForm::MoreButtonClick);
  connect(ClearButton, &QPushButton::clicked, this, &TFilterForm::ClearButtonClick);
  connect(OKButton, &QPushButton::clicked, this, &TFilterForm::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] { emit helpRequested(kFilterHelpTopic); });
  connect(AppGroupStringGrid, &QTableWidget::cellChanged, this, &TFilterForm::AppGroupStringGridCellChanged);
}

void TFilterForm::ShowRow(int row) {
  const auto& r = model_.Rows[static_cast<std::size_t>(row)];
  Cell(AppGroupStringGrid, row, kAppColumn)->setText(Q(r.App));
  auto* description = Cell(AppGroupStringGrid, row, kDescriptionColumn);
  description->setText(Q(r.Description));
  // Both flags are set again on every redraw because the same item serves the row whatever its
  // contents. Description is never editable; Groups is editable only when the model allows it.
  description->setFlags(description->flags() & ~Qt::ItemIsEditable);
  auto* groups = Cell(AppGroupStringGrid, row, kGroupsColumn);
  groups->setText(Q(r.Groups));
  groups->setFlags(r.GroupsEditable ? groups->flags() | Qt::ItemIsEditable : groups->flags() & ~Qt::ItemIsEditable);
  groups->setBackground(QColor::fromRgb(static_cast<QRgb>(r.GroupsColour)));
}

void TFilterForm::ShowModel() {
  // Both guards keep the rewrite out of AppGroupStringGridCellChanged: the blocker silences the
  // grid until the scope ends, and showing_ makes the slot return.
  showing_ = true;
  const QSignalBlocker block(AppGroupStringGrid);
  NetworkEdit->setText(Q(model_.NetworkEdit));
  AddressEdit->setText(Q(model_.AddressEdit));
  // Direction must be 0, 1 or 2 to index the three buttons.
  TxRxRadioButtons[static_cast<std::size_t>(model_.Direction)]->setChecked(true);
  // When the model has fewer rows, the surplus grid rows go with their items. New rows get their
  // items from Cell in ShowRow.
  AppGroupStringGrid->setRowCount(static_cast<int>(model_.Rows.size()));
  for (int row = 0; row < AppGroupStringGrid->rowCount(); ++row) ShowRow(row);
  LessButton->setEnabled(model_.LessButtonEnabled());
  showing_ = false;
}

void TFilterForm::ReadControls() {
  model_.NetworkEdit = NetworkEdit->text().toStdString();
  model_.AddressEdit = AddressEdit->text().toStdString();
  // If no button is checked, Direction keeps its previous value.
  for (std::size_t i = 0; i < TxRxRadioButtons.size(); ++i)
    if (TxRxRadioButtons[i]->isChecked()) model_.Direction = static_cast<int>(i);
  // The description column is not read back because the model derives it. Grid rows and model rows
  // match in count, since ShowModel sets one from the other.
  for (int row = 0; row < AppGroupStringGrid->rowCount(); ++row) {
    auto& r = model_.Rows[static_cast<std::size_t>(row)];
    r.App = Cell(AppGroupStringGrid, row, kAppColumn)->text().toStdString();
    r.Groups = Cell(AppGroupStringGrid, row, kGroupsColumn)->text().toStdString();
  }
}

void TFilterForm::AppGroupStringGridCellChanged(int row, int column) {
  if (showing_ || row < 0 || row >= static_cast<int>(model_.Rows.size())) return;
  auto& r = model_.Rows[static_cast<std::size_t>(row)];
  const std::string text = Cell(AppGroupStringGrid, row, column)->text().toStdString();
  // A Groups edit is stored as typed. Description cells are read-only, so their edits never reach
  // this point.
  if (column == kGroupsColumn) r.Groups = text;
  if (column != kAppColumn) return;
  r.App = text;
  // An App edit lets the model recompute the row from the new text. ShowRow then shows the result,
  // and the blocker keeps its setText calls from re-entering this slot.
  UpdateAppGroupRow(model_, static_cast<std::size_t>(row), hex_);
  const QSignalBlocker block(AppGroupStringGrid);
  ShowRow(row);
}

void TFilterForm::SetData(const FilterCriteriaLines& criteria) {
  zelvo::SetData(model_, criteria, hex_);
  ShowModel();
}

FilterCriteriaLines TFilterForm::GetData() {
  // The edit boxes and the direction reach the model only through ReadControls, so they are read
  // before the model builds the criteria.
  ReadControls();
  return zelvo::GetData(model_, hex_);
}

void TFilterForm::ClearButtonClick() {
  // Unlike More and Less, nothing typed is read into the model before the model's ClearButtonClick
  // runs.
  zelvo::ClearButtonClick(model_, hex_);
  ShowModel();
}

void TFilterForm::MoreButtonClick() {
  // Reading first keeps text typed into the controls from being lost when ShowModel redraws the
  // changed rows.
  ReadControls();
  zelvo::MoreButtonClick(model_, hex_);
  ShowModel();
}

void TFilterForm::SizeGridColumns(const QStringList& headers) {
  // The caption of the current cell's column is drawn bold: every column is
  // as wide as its bold caption (the description column as its longest
  // application name too), so no caption is cut when a cell is selected,
  // and the grid is as wide as its columns.
  QTableWidget* grid = AppGroupStringGrid;
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics captions(bold);
  const QFontMetrics cells(grid->font());
  // For example, a bold caption 80 pixels wide with an average character of 7 pixels gives a
  // column 80 + 28 = 108 pixels wide.
  const int padding = 4 * captions.averageCharWidth();
  int total = 0;
  for (int c = 0; c < headers.size(); ++c) {
    int width = captions.horizontalAdvance(headers[c]) + padding;
    // The description column must also fit the name of every application number from 0 to 255, in
    // the cells' font and the current number format.
    if (c == kDescriptionColumn)
      for (int app = 0; app < 256; ++app)
        width = std::max(width, cells.horizontalAdvance(Q(ApplicationName(app, hex_))) + padding);
    grid->setColumnWidth(c, width);
    total += width;
  }
  // The minimum adds the frame on both sides plus room for a scroll bar.
  grid->setMinimumWidth(total + 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TFilterForm::LessButtonClick() {
  ReadControls();
  zelvo::LessButtonClick(model_);
  ShowModel();
}

// This only closes the dialog as accepted; RunFilterDialog reads the data after exec returns.
void TFilterForm::OKButtonClick() { accept(); }

std::optional<FilterCriteriaLines> RunFilterDialog(bool hexNumbers, const std::optional<FilterCriteriaLines>& current,
                                                   QWidget* parent, const std::function<void(int)>& showHelp) {
  TFilterForm form(hexNumbers, parent);
  if (current) form.SetData(*current);
  // The form is the connection's context object, so showHelp cannot be called once the form is
  // destroyed.
  if (showHelp) QObject::connect(&form, &TFilterForm::helpRequested, &form, showHelp);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // GetData runs after exec while the stack form still exists, reading the controls as the user
  // left them.
  return form.GetData();
}

bool FilterMenuChecked(const FilterCriteriaLines& criteria) { return !IsClearedCriteria(criteria); }

bool OptionsLiveFilterItemClick(Session& session, QWidget* parent, const std::function<void(int)>& showHelp) {
  LiveFilter& filter = session.Monitor.Filter;
  auto criteria = RunFilterDialog(session.User.HexNumbers, filter.Criteria, parent, showHelp);
  if (!criteria) return false;
  // Only on OK do the new criteria go into the live filter; otherwise the filter is untouched.
  SetLiveFilterCriteria(filter, std::move(*criteria));
  return true;
}

void ShowWarningLabel(QLabel& label, bool liveFilterOn, bool logCommandsOn) {
  label.setAlignment(Qt::AlignCenter);
  label.setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  label.setText(Q(UpdateWarningLabel(liveFilterOn, logCommandsOn)));
}

void ShowWarningLabel(QLabel& label, const MonitorState& monitor) {
  // The first call sets alignment and colour; its text is then replaced by the one worked out from
  // the whole monitor state.
  ShowWarningLabel(label, monitor.Filter.Checked, monitor.Log.Enabled);
  label.setText(Q(UpdateWarningLabel(monitor)));  // also says when logging stopped by itself
}

}  // namespace zelvo
