// VehicleView: the printable vehicle page: the vehicle's fields beside each other in two
// columns with its user-defined fields below the left ones, the owner's contact details and
// the vehicle's history; edit, refresh, delete and print. It follows edits of its vehicle and
// closes when the vehicle is deleted.
#ifndef QUORRAL_VEHICLES_VEHICLEVIEW_H
#define QUORRAL_VEHICLES_VEHICLEVIEW_H

#include <initializer_list>

#include "lintrel/GFont.h"
#include "lintrel/GPageView.h"

class GGrid;
class VehicleDoc;

class VehicleView : public GPageView {
    DECLARE_DYNCREATE(VehicleView)

public:
    static constexpr UINT IdResource = 137;
    static constexpr UINT IdEdit = 30010;
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdDelete = 30005;
    static constexpr UINT DeleteQuestion = 20223;
    // View hints: a vehicle changed, a vehicle deleted; the object is the vehicle's id.
    static constexpr LPARAM HintChanged = 10;
    static constexpr LPARAM HintDeleted = 11;

    VehicleView();

    // The page's menu and accelerators.
    static void addResources();

    VehicleDoc *GetDocument() const;
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
    void OnEdit();
    void OnRefresh();
    void OnDelete();
    bool deleteAllowed() const { return m_deleteAllowed; }
    const GPage &page() const { return m_page; }

protected:
    void BuildPage() override;

private:
    void buildHeader();
    void buildVehicle();
    void buildOwner();
    void buildHistory();
    void buildFooter();
    // A grid of the page's width in the normal font, its columns as given.
    struct Column {
        int align;
        bool shrink;
        bool expand;
        bool bold;
    };
    GGrid *grid(std::initializer_list<Column> columns);

    GFont m_normal, m_bold;
    bool m_fontsReady = false;
    bool m_deleteAllowed = false;
};

#endif
