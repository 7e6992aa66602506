// EditMemberHandler: the on-screen member form, a paged list of labelled fields of the view's
// current member that a touch opens for typing, a date or a row of choices; a derived screen
// gives the fields, the texts and what saving and cancelling do.
#ifndef TURNEL_EDITMEMBERHANDLER_H
#define TURNEL_EDITMEMBERHANDLER_H

#include "dabrik/ContactFlag.h"
#include "dabrik/MemberType.h"
#include "screens/EditMemberField.h"
#include "screens/StateHandler.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class Member;

class EditMemberHandler : public StateHandler {
public:
    // Steps, kept in the state's parameter; 0 asks activate to start afresh.
    enum Step { Initialise = 0, IdEntry = 1, FieldList = 3, FieldEditor = 4 };
    // Values of the state buttons.
    enum ButtonValue { SaveButton = 1, CancelButton = 2, NextPage = 3, PrevPage = 4, Finish = 5 };
    // Choice values from this one on stand for the fixed flags.
    static constexpr int FixedFlagBase = 32;

    EditMemberHandler(CChildView *view, int index, bool editExisting);
    ~EditMemberHandler() override;

    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;
    bool activate(int param) override;
    bool onClick(int x, int y) override;
    int getKeyboard() override;
    int contentHeight(XDC &dc, int width) override;

    // The state shown after saving or cancelling: the scan-card screen.
    virtual int getReturnState();
    // Fills the fields through addField; a derived form adds at least one.
    virtual void buildFields();
    virtual void addField(const EditMemberField &field);
    virtual zeviq::ZKString getTitle();
    // The texts of the save (1) and cancel (2) buttons.
    virtual zeviq::ZKString getButtonText(int n);
    // Save pressed: stores the member and says whether that worked.
    virtual void onSaved();
    // Cancel pressed.
    virtual void onNotSaved();

    // Sets "expires" to the expiry of a membership of the member's type starting today, when
    // the type is known.
    void applyMemberTypeExpiry();
    void drawFieldList(XDC &dc, const CRect &area);
    // Stores the typed text in the current field; false when it cannot be stored (an invalid
    // date shows the error screen and comes back to the same field).
    bool storeInput(const zeviq::ZKString &text);
    // Step 1: a code for a new member must be free in every organisation, one for an existing
    // member must find it.
    void checkMemberCode(const zeviq::ZKString &code);

    int step() const { return m_step; }
    const zeviq::ZKArray<EditMemberField> &fields() const { return m_fields; }
    int fieldCount() const { return m_fieldCount; }
    int rowsPerPage() const { return m_rowsPerPage; }
    int firstShown() const { return m_firstShown; }
    int currentField() const { return m_currentField; }
    const zeviq::ZKArray<TextButton> &optionButtons() const { return m_optionButtons; }
    int selectedOption() const { return m_selectedOption; }
    bool editExisting() const { return m_editExisting; }

protected:
    Member &member() const;

    bool m_editExisting;
    bool m_usePreAssignedIds = false;
    bool m_autoAdvance = true;
    zeviq::ZKArray<MemberType> m_memberTypes;
    zeviq::ZKArray<EditMemberField> m_fields;
    int m_fieldCount = 0;
    int m_rowsPerPage = 0;
    int m_firstShown = 0;
    int m_currentField = 0;
    zeviq::ZKArray<TextButton> m_optionButtons;
    int m_selectedOption = -1;
    zeviq::ZKArray<ContactFlag> m_fixedFlags;
    zeviq::ZKArray<ContactFlag> m_contactFlags;

private:
    // The measures the field list's rows share.
    struct RowMetrics {
        int blank = 0;
        int labelWidth = 0;
        int labelHeight = 0;
        int average = 0;
        int valueWidth = 0;
        int rowHeight = 0;
        zeviq::ZKArray<zeviq::ZKString> values;
    };
    RowMetrics measureRows(XDC &dc, int width);
    // Draws the form with paint, else only measures it; answers the height of its content,
    // the field list at its least (one row and the footer) when measuring.
    int layOut(XDC &dc, const CRect &area, bool paint);
    void setUpEditor();
    bool currentHasChoices() const;
    bool chooseOption(const TextButton &choice);
};

#endif
