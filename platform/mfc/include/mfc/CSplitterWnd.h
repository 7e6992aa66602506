// CSplitterWnd, a window split into a static grid of panes, each holding the views made in
// it, with the pane ids and the rows' and columns' sizes.
#ifndef MFC_CSPLITTERWND_H
#define MFC_CSPLITTERWND_H

#include <vector>

#include "mfc/CWnd.h"

class QSplitter;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // Makes rows x columns empty panes; as the frame's first pane the splitter fills the frame.
    virtual BOOL CreateStatic(CWnd *parent, int rows, int columns,
                              DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_PANE_FIRST);
    // Makes a view of the class in the pane with the pane's id; FALSE when the class makes no
    // window or its creation fails.
    virtual BOOL CreateView(int row, int column, const CRuntimeClass *viewClass, CSize initialSize,
                            CCreateContext *context);
    // The pane's window: its child that carries the pane's id.
    CWnd *GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int &ideal, int &minimum) const;
    void SetColumnInfo(int column, int ideal, int minimum);
    void GetColumnInfo(int column, int &ideal, int &minimum) const;
    // Lays the panes out again after views were shown or hidden and sizes changed.
    virtual void RecalcLayout();

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    struct Track {
        int ideal = 0;
        int minimum = 0;
    };
    QWidget *cell(int row, int column) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<Track> m_rowInfo;
    std::vector<Track> m_columnInfo;
    QSplitter *m_rowSplitter = nullptr;
    std::vector<QSplitter *> m_columnSplitters;
};

#endif
