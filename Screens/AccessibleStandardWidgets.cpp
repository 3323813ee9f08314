#include "Screens/AccessibleStandardWidgets.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMovie>
#include <QPicture>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <map>

#include "Screens/AccessibleWidget.h"
#include "platform/display/DevicePixels.h"

namespace {

// A mnemonic's ampersand is not read; a doubled one is one.
QString withoutMnemonic(QString text) {
    for (qsizetype at = text.indexOf('&'); at >= 0 && at < text.size();
         at = text.indexOf('&', at + 1))
        text.remove(at, 1);
    return text;
}

// Static text, or a picture, named by what it shows.
class AccessibleLabel final : public AccessibleWidget {
  public:
    explicit AccessibleLabel(QLabel* label) : AccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        if (!label()->pixmap().isNull() || !label()->picture().isNull())
            return QAccessible::Graphic;
        if (label()->movie()) return QAccessible::Animation;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString shown = label()->text();
            if (label()->textFormat() == Qt::RichText ||
                (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
                QTextDocument document;
                document.setHtml(shown);
                shown = document.toPlainText();
            }
            if (label()->buddy()) shown = withoutMnemonic(shown);
            if (!shown.isEmpty()) return shown;
        }
        return AccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = AccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (auto* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                found << qMakePair(buddy, QAccessible::Relation(QAccessible::Labelled));
        return found;
    }

  private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A scroll bar's position as a value a screen reader can read and step.
class AccessibleScrollBar final : public AccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleScrollBar(QScrollBar* bar) : AccessibleWidget(bar, QAccessible::ScrollBar) {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return QString::number(bar()->value());
        return AccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

  private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
};

// A scroll area holds what it shows, and the scroll bars while they show.
class AccessibleScrollArea final : public AccessibleWidget {
  public:
    explicit AccessibleScrollArea(QAbstractScrollArea* area) : AccessibleWidget(area) {}

    bool isValid() const override { return AccessibleWidget::isValid() && area()->viewport(); }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto shown = parts();
        if (index < 0 || index >= shown.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(parts().indexOf(child->object())) : -1;
    }

  private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }
    QObjectList parts() const {
        QObjectList shown;
        if (area()->viewport()) shown << area()->viewport();
        for (const QScrollBar* bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()})
            if (bar && bar->isVisible()) shown << bar->parentWidget();
        if (QWidget* corner = area()->cornerWidget(); corner && corner->isVisible())
            shown << corner;
        return shown;
    }
};

// Read-only text in a scrolled view, such as the help: the text, its caret and selection, and
// where each character lies.
class AccessibleTextBrowser final : public AccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleTextBrowser(QTextBrowser* browser)
        : AccessibleWidget(browser, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return AccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        auto state = AccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = browser()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor cursor = browser()->textCursor();
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = browser()->textCursor();
        cursor.setPosition(clamped(position));
        browser()->setTextCursor(cursor);
    }

    QString text(QAccessible::Text kind) const override { return AccessibleWidget::text(kind); }
    QString text(int start, int end) const override {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int characterCount() const override { return browser()->document()->characterCount() - 1; }

    // The character's cell on its line: its advance wide, its font's height high.
    QRect characterRect(int offset) const override {
        const QTextBlock block = browser()->document()->findBlock(offset);
        if (!block.isValid() || offset >= characterCount()) return {};
        const QTextLayout* layout = block.layout();
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) return {};
        QTextCharFormat format;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().contains(offset)) format = fragment.fragment().charFormat();
        const QFontMetrics metrics(format.font());
        const QPointF origin = layout->position();
        const QRect cell(
            int(origin.x() + line.cursorToX(inBlock)),
            int(origin.y() + line.y() + line.ascent() + metrics.descent()) - metrics.height(),
            metrics.horizontalAdvance(text(offset, offset + 1)), metrics.height());
        const QPoint inView = cell.topLeft() - scrolled();
        return screenPixels(browser(),
                            QRect(browser()->viewport()->mapToGlobal(inView), cell.size()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inView = browser()->viewport()->mapFromGlobal(globalPoints(browser(), point));
        return browser()->document()->documentLayout()->hitTest(inView + scrolled(), Qt::ExactHit);
    }
    // Brings the start of the text into view, and its end as far as it fits.
    void scrollToSubstring(int start, int end) override {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(end));
        const QRect last = browser()->cursorRect(cursor);
        cursor.setPosition(clamped(start));
        const QRect first = browser()->cursorRect(cursor);
        const QRect view = browser()->viewport()->rect();
        QScrollBar* bar = browser()->verticalScrollBar();
        if (first.top() < view.top() || last.bottom() > view.bottom())
            bar->setValue(bar->value() + first.top() -
                          std::max(0, (view.height() - (last.bottom() - first.top())) / 2));
    }
    // The run of one format the offset lies in; the format itself is not told.
    QString attributes(int offset, int* start, int* end) const override {
        const QTextBlock block = browser()->document()->findBlock(clamped(offset));
        *start = block.position();
        *end = block.position() + block.length() - 1;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().contains(offset)) {
                *start = fragment.fragment().position();
                *end = *start + fragment.fragment().length();
            }
        return {};
    }

  private:
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }
    QPoint scrolled() const {
        return {browser()->horizontalScrollBar()->value(), browser()->verticalScrollBar()->value()};
    }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// The drop-down whose list `view` is, or none.
QComboBox* dropDownOf(const QWidget* view) {
    for (QWidget* above = view->parentWidget(); above; above = above->parentWidget())
        if (auto* box = qobject_cast<QComboBox*>(above)) return box->view() == view ? box : nullptr;
    return nullptr;
}

// The window of a drop-down's list, made while the list is open.
bool holdsDropDownList(const QWidget* window) {
    const auto* box = qobject_cast<const QComboBox*>(window->parentWidget());
    return window->isWindow() && box && box->view() && box->view()->window() == window;
}

class AccessibleListItem;

// A list of rows, a screen reader's table of one column per entry of the model's columns; a
// drop-down's list belongs to its drop-down.
class AccessibleList final : public AccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit AccessibleList(QListView* view) : AccessibleWidget(view, QAccessible::List) {}
    ~AccessibleList() override { forgetItems(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        // A list is worked through its rows.
        if (type == QAccessible::ActionInterface) return nullptr;
        return AccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override {
        if (QComboBox* box = dropDownOf(view())) return QAccessible::queryAccessibleInterface(box);
        return AccessibleWidget::parent();
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint inView = view()->viewport()->mapFromGlobal(globalPoints(view(), {x, y}));
        const QModelIndex index = view()->indexAt(inView);
        return index.isValid() ? child(index.row() * columnCount() + index.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return child(row * columnCount() + column);
    }
    int selectedCellCount() const override { return int(selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selected()) cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override {
        return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0;
    }
    int rowCount() const override {
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (!view()->selectionModel()) return columns;
        for (const QModelIndex& index :
             view()->selectionModel()->selectedColumns(rowCount() > 0 ? 0 : -1))
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (!view()->selectionModel()) return rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        return select(modelIndex(row, 0), QItemSelectionModel::Rows);
    }
    bool selectColumn(int column) override {
        return select(modelIndex(0, column), QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override {
        return unselect(modelIndex(row, 0), QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override {
        return unselect(modelIndex(0, column), QItemSelectionModel::Columns);
    }
    // Rows come and go: the items made for the old ones are let go.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetItems(); }

    QListView* view() const { return static_cast<QListView*>(widget()); }
    // Selects the cell, or its row or column where the list selects those.
    bool select(const QModelIndex& index, QItemSelectionModel::SelectionFlags whole) {
        if (!index.isValid() || !view()->selectionModel() ||
            view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        if (view()->selectionMode() == QAbstractItemView::SingleSelection) view()->clearSelection();
        view()->selectionModel()->select(index, QItemSelectionModel::Select | whole);
        return true;
    }
    bool unselect(const QModelIndex& index, QItemSelectionModel::SelectionFlags whole) {
        if (!index.isValid() || !view()->selectionModel()) return false;
        view()->selectionModel()->select(index, QItemSelectionModel::Deselect | whole);
        return true;
    }

  private:
    QModelIndex modelIndex(int row, int column) const {
        return view()->model() ? view()->model()->index(row, column, view()->rootIndex())
                               : QModelIndex();
    }
    QModelIndexList selected() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }
    void forgetItems() const {
        for (const auto& [index, id] : items_) QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    // Each row's item is one object for as long as the rows stay, so that a screen reader
    // keeps track of it.
    mutable std::map<int, QAccessible::Id> items_;
};

// One entry of a list: its text, whether it is chosen, and a toggle of its choice.
class AccessibleListItem final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface {
  public:
    AccessibleListItem(QListView* view, const QModelIndex& index) : view_(view), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return view_ && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        switch (kind) {
            case QAccessible::Name: {
                const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
                return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
            }
            case QAccessible::Description:
                return index_.data(Qt::AccessibleDescriptionRole).toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString& text) override {
        if (isValid() && (index_.flags() & Qt::ItemIsEditable))
            view_->model()->setData(index_, text);
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect inView = view_->visualRect(index_);
        if (inView.isNull()) return {};
        return screenPixels(view_,
                            QRect(view_->viewport()->mapToGlobal(inView.topLeft()), inView.size()));
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        if (!screenPixels(view_).intersects(rect())) state.invisible = true;
        if (view_->selectionModel()) {
            state.selected = view_->selectionModel()->isSelected(index_);
            state.focused = view_->selectionModel()->currentIndex() == index_;
        }
        const QVariant check = index_.data(Qt::CheckStateRole);
        state.checked = check.toInt() == Qt::Checked;
        const Qt::ItemFlags flags = index_.flags();
        state.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        state.editable = bool(flags & Qt::ItemIsEditable);
        return state;
    }

    bool isSelected() const override {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override {
        auto* list = dynamic_cast<AccessibleList*>(parent());
        if (action != toggleAction() || !isValid() || !list) return;
        const auto whole = view_->selectionBehavior() == QAbstractItemView::SelectRows
                               ? QItemSelectionModel::Rows
                           : view_->selectionBehavior() == QAbstractItemView::SelectColumns
                               ? QItemSelectionModel::Columns
                               : QItemSelectionModel::NoUpdate;
        if (isSelected())
            list->unselect(index_, whole);
        else
            list->select(index_, whole);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<QListView> view_;
    QPersistentModelIndex index_;
};

QAccessibleInterface* AccessibleList::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0) return nullptr;
    if (const auto kept = items_.find(index); kept != items_.end()) {
        if (auto* item = QAccessible::accessibleInterface(kept->second); item && item->isValid())
            return item;
        items_.erase(kept);
    }
    auto* item = new AccessibleListItem(view(), modelIndex(index / columns, index % columns));
    items_[index] = QAccessible::registerAccessibleInterface(item);
    return item;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const {
    auto* item = const_cast<QAccessibleInterface*>(child);
    const auto* cell = item ? item->tableCellInterface() : nullptr;
    if (!cell || item->parent() != this) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

}  // namespace

QAccessibleInterface* standardWidgetInterface(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return new AccessibleLabel(label);
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) return new AccessibleScrollBar(bar);
    if (auto* browser = qobject_cast<QTextBrowser*>(widget))
        return new AccessibleTextBrowser(browser);
    if (auto* area = qobject_cast<QScrollArea*>(widget)) return new AccessibleScrollArea(area);
    if (auto* list = qobject_cast<QListView*>(widget); list && dropDownOf(list))
        return new AccessibleList(list);
    if (holdsDropDownList(widget)) return new AccessibleWidget(widget);
    return nullptr;
}
