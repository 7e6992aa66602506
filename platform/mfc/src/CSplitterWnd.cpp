// Static splitters on nested QSplitters: one vertical splitter of rows, each row a horizontal
// splitter of pane cells; a pane's views are children of its cell, the hidden ones take no room.
#include "mfc/CSplitterWnd.h"

#include <algorithm>

#include <QSplitter>
#include <QVBoxLayout>

#include "mfc/CFrameWnd.h"

// Builds a fixed grid of panes and keeps a wanted size and a minimum for each row and column.
// CreateStatic has to succeed first, since it makes the splitters and cells that CreateView later
// fills. Sizes flow both ways: SetRowInfo and SetColumnInfo store them for RecalcLayout to apply,
// and a drag by the user writes the new sizes back into the same tables. A view is tied to its
// cell by a control id computed from row and column, which is how GetPane finds it again.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

QWidget *CSplitterWnd::CreateWidget(QWidget *parent) { return new QWidget(parent); }

BOOL CSplitterWnd::CreateStatic(CWnd *parent, int rows, int columns, DWORD style, UINT id)
{
    // A second call on a live splitter is refused here, before any of the tables are touched.
    if (rows < 1 || columns < 1 || m_hWnd) {
        return FALSE;
    }
    if (!Create(nullptr, CString(), style, CRect(), parent, id)) {
        return FALSE;
    }
    m_rows = rows;
    m_columns = columns;
    m_rowInfo.assign(static_cast<size_t>(rows), Track{});
    m_columnInfo.assign(static_cast<size_t>(columns), Track{});
    auto *layout = new QVBoxLayout(m_hWnd);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rowSplitter = new QSplitter(Qt::Vertical, m_hWnd);
    m_rowSplitter->setChildrenCollapsible(false);
    layout->addWidget(m_rowSplitter);
    // Pointers from an earlier window of this object would be stale, so the list is emptied before
    // the new rows are added.
    m_columnSplitters.clear();
    for (int r = 0; r < rows; ++r) {
        auto *row = new QSplitter(Qt::Horizontal, m_rowSplitter);
        row->setChildrenCollapsible(false);
        m_columnSplitters.push_back(row);
        for (int c = 0; c < columns; ++c) {
            auto *cell = new QWidget(row);
            auto *cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setSpacing(0);
            row->addWidget(cell);
        }
        m_rowSplitter->addWidget(row);
        // A size the user drags to is the size the next layout keeps.
        QObject::connect(row, &QSplitter::splitterMoved, m_hWnd, [this, row] {
            QList<int> sizes = row->sizes();
            // All rows share one column table, so the row dragged last decides the widths; the
            // other rows take them over at the next RecalcLayout.
            for (int c = 0; c < m_columns && c < sizes.size(); ++c) {
                m_columnInfo[static_cast<size_t>(c)].ideal = sizes[c];
            }
        });
    }
    QObject::connect(m_rowSplitter, &QSplitter::splitterMoved, m_hWnd, [this] {
        QList<int> sizes = m_rowSplitter->sizes();
        for (int r = 0; r < m_rows && r < sizes.size(); ++r) {
            m_rowInfo[static_cast<size_t>(r)].ideal = sizes[r];
        }
    });
    // Only a splitter that carries the first pane id and sits directly in a frame fills the frame.
    // One nested in another splitter's pane can have the same id, but its parent is no frame, so
    // the cast gives null.
    if (auto *frame = dynamic_cast<CFrameWnd *>(parent); frame && id == AFX_IDW_PANE_FIRST) {
        frame->setClientWidget(m_hWnd);
    }
    return TRUE;
}

// Returns null outside the grid; CreateView and GetPane rely on that as their only range check.
QWidget *CSplitterWnd::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) {
        return nullptr;
    }
    return m_columnSplitters[static_cast<size_t>(row)]->widget(column);
}

int CSplitterWnd::IdFromRowCol(int row, int column) const
{
    // Each row takes a block of 16 ids: row 1, column 2 gives the first pane id plus 18. Ids stay
    // distinct as long as columns stay below 16.
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column;
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass *viewClass,
                              CSize initialSize, CCreateContext *context)
{
    QWidget *target = cell(row, column);
    if (!target || !viewClass) {
        return FALSE;
    }
    CObject *object = viewClass->CreateObject();
    auto *wnd = dynamic_cast<CWnd *>(object);
    if (!wnd) {
        // The class made an object that is no window, or none at all; deleting a null pointer does
        // nothing.
        delete object;
        return FALSE;
    }
    // The context is copied so that the view class can be filled in without changing the caller's
    // own.
    CCreateContext local;
    if (context) {
        local = *context;
    }
    local.m_pNewViewClass = viewClass;
    CRect rect(0, 0, initialSize.cx, initialSize.cy);
    if (!wnd->Create(nullptr, CString(), WS_CHILD, rect, this,
                     static_cast<UINT>(IdFromRowCol(row, column)), &local)) {
        return FALSE; // a view deletes itself when its widget goes
    }
    // Create made the widget a child of the splitter's widget; adding it to the cell's layout
    // moves it into the cell, where GetPane looks for it. It needs the show() that follows,
    // because Qt leaves a moved child hidden.
    target->layout()->addWidget(wnd->m_hWnd);
    wnd->m_hWnd->show();
    return TRUE;
}

CWnd *CSplitterWnd::GetPane(int row, int column) const
{
    QWidget *target = cell(row, column);
    if (!target) {
        return nullptr;
    }
    int id = IdFromRowCol(row, column);
    // Deeper widgets belong to the view itself and might carry the same id, so only direct
    // children count.
    for (QWidget *child : target->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        CWnd *wnd = CWnd::FromHandlePermanent(child);
        if (wnd && wnd->GetDlgCtrlID() == id) {
            return wnd;
        }
    }
    return nullptr;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row < 0 || row >= m_rows) {
        return;
    }
    // The ideal height waits for RecalcLayout, while the minimum below acts on the row's splitter
    // at once.
    m_rowInfo[static_cast<size_t>(row)] = {ideal, minimum};
    m_columnSplitters[static_cast<size_t>(row)]->setMinimumHeight(minimum);
}

void CSplitterWnd::GetRowInfo(int row, int &ideal, int &minimum) const
{
    if (row >= 0 && row < m_rows) {
        ideal = m_rowInfo[static_cast<size_t>(row)].ideal;
        minimum = m_rowInfo[static_cast<size_t>(row)].minimum;
    }
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column < 0 || column >= m_columns) {
        return;
    }
    m_columnInfo[static_cast<size_t>(column)] = {ideal, minimum};
    // A column has no widget of its own, so its minimum is set on the matching cell of each row.
    for (QSplitter *row : m_columnSplitters) {
        row->widget(column)->setMinimumWidth(minimum);
    }
}

void CSplitterWnd::GetColumnInfo(int column, int &ideal, int &minimum) const
{
    if (column >= 0 && column < m_columns) {
        ideal = m_columnInfo[static_cast<size_t>(column)].ideal;
        minimum = m_columnInfo[static_cast<size_t>(column)].minimum;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd) {
        return;
    }
    // The ideal sizes give the panes their shares; a pane without one takes what is left.
    auto sizes = [](const std::vector<Track> &tracks) {
        QList<int> s;
        for (const Track &t : tracks) {
            // The minimum wins over a smaller ideal: ideal 0 with minimum 50 asks for 50.
            s << std::max(t.ideal, t.minimum);
        }
        return s;
    };
    QList<int> rows = sizes(m_rowInfo);
    // With no size set for any row, the splitter keeps its present sizes instead of being given
    // all zeros. The columns are treated the same way.
    if (std::any_of(rows.begin(), rows.end(), [](int v) { return v > 0; })) {
        m_rowSplitter->setSizes(rows);
    }
    QList<int> columns = sizes(m_columnInfo);
    if (std::any_of(columns.begin(), columns.end(), [](int v) { return v > 0; })) {
        for (QSplitter *row : m_columnSplitters) {
            row->setSizes(columns);
        }
    }
    for (QSplitter *row : m_columnSplitters) {
        for (int c = 0; c < m_columns; ++c) {
            // Activating the cell layouts places the views now, not at a later layout event.
            row->widget(c)->layout()->activate();
        }
    }
    m_hWnd->updateGeometry();
    m_hWnd->update();
}
