// The on-screen member form on a real SQLite file: drawn on fixed text metrics and touched where
// it drew its value boxes and buttons; the advance from field to field, typed dates, the save
// button's rule, flag choices, and the code check and the save that say when they fail.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "MainApp.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "fennick/AppDatabase.h"
#include "screens/EditMemberHandler.h"
#include "screens/SelfRegistrationHandler.h"

using turneltest::ScreensTest;
using zeviq::ZKString;

namespace {

// A form of its own fields for the base's behaviour: adding members, or with a flags field.
class TestForm : public EditMemberHandler {
public:
    // The choice is only kept here; buildFields() reads it when the fields are made.
    TestForm(CChildView *view, int index, bool withFlags)
        : EditMemberHandler(view, index, false), m_withFlags(withFlags)
    {
    }
    // The name is field 0 in both variants, so a test that asks for the flags finds them at
    // fields()[1]; without them the form has one field.
    void buildFields() override
    {
        addField(EditMemberField("Name:", "name", EditMemberField::Typed, EditMemberField::Text, 32,
                                 0, ZKString()));
        if (m_withFlags)
            addField(
                EditMemberField("Flags:", "flags", EditMemberField::Flags, 0, 20, 0, ZKString()));
    }

private:
    bool m_withFlags;
};

// Both forms go into the view's one slot for StateSelfRegistration: openForm() uses the handler
// that is there, openTestForm() puts its own in its place. A test therefore works with one of the
// two.
class MemberForm : public ScreensTest {
protected:
    SelfRegistrationHandler *form()
    {
        // Looked up afresh at each call, so it follows the view. After openTestForm() the cast
        // gives null, since TestForm is no SelfRegistrationHandler; tests on that form use the
        // returned pointer instead of form() and box().
        return dynamic_cast<SelfRegistrationHandler *>(
            view.handler(CChildView::StateSelfRegistration));
    }
    // The self-registration form on its first field, with the options given switched on.
    void openForm(std::initializer_list<const char *> options)
    {
        // The options are written before the state changes, so that the form finds them as it
        // opens.
        for (const char *option : options)
            install.option(option, 1);
        view.setState(CChildView::StateSelfRegistration, 0, ZKString(), 0, 0, 0);
        ASSERT_NE(nullptr, form());
        ASSERT_EQ(EditMemberHandler::FieldEditor, view.stateParam());
    }
    TestForm *openTestForm(bool withFlags)
    {
        auto owned =
            std::make_unique<TestForm>(&view, CChildView::StateSelfRegistration, withFlags);
        // Taken before the move, after which owned no longer holds the form. The view keeps it
        // from then on, so the pointer is good only until another handler takes this slot.
        TestForm *raw = owned.get();
        view.setHandler(CChildView::StateSelfRegistration, std::move(owned));
        view.setState(CChildView::StateSelfRegistration, 0, ZKString(), 0, 0, 0);
        return raw;
    }
    // A value box gets its place when the form is drawn, so draw() has to come before a touch on
    // it. The index is that of the field, not of the row on the page.
    const CRect &box(int field) { return form()->fields()[field].valueBox; }
    Member &member() { return view.m_member; }
};

TEST_P(MemberForm, EnterOnTheLastFieldWrapsToTheFirstAndAChoiceNeverAdvances)
{
    openForm({"MemberSelfRegistrationGender"});
    // Title, first name and surname are fields 0 to 2; the option adds the gender as field 3, the
    // last one.
    ASSERT_EQ(4, form()->fieldCount());
    type("Dr", true);
    type("Ann", true);
    type("Lee", true);
    ASSERT_EQ(3, form()->currentField()) << "the gender choice";
    draw();
    ASSERT_GE(form()->optionButtons().size(), 3);
    // A copy, so that the id can be compared after the touch whatever the form has done to its
    // list of buttons.
    const TextButton female = form()->optionButtons()[2];
    ASSERT_TRUE(touch(female.m_rect));
    EXPECT_EQ(3, form()->currentField()) << "a choice keeps the form on its field";
    EXPECT_EQ(female.id(), member().contact().gender());
    EXPECT_EQ(2, form()->selectedOption()) << "the mark follows the new value";

    view.typeCharacter(13);
    EXPECT_EQ(0, form()->currentField()) << "Enter on the last field opens the first";
    EXPECT_EQ(EditMemberHandler::FieldEditor, view.stateParam());
    EXPECT_EQ("Dr", view.m_input.toUtf8()) << "the first field's stored value";
    EXPECT_EQ("Ann", member().getString("name").toUtf8());
    EXPECT_EQ("Lee", member().getString("surname").toUtf8());
}

TEST_P(MemberForm, AFieldKeepsWhatIsTypedWithinItsSizeAndNoControlCharacters)
{
    openForm({});
    type("Dr", true);
    type("Ann", true);
    ASSERT_EQ(2, form()->currentField()) << "the surname, 32 characters";
    // The long case types 121 characters and keeps 32: the plus and 31 letters. In the control
    // case 01, 7F and 1F hex are dropped. The character right after an escape must not be a hex
    // digit, because it would be read as part of the escape.
    const struct {
        const char *name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"a leading plus", "+447700900123", "+447700900123"},
        {"the other card starts", "%;^~x", "%;^~x"},
        {"past the field's 32 characters", "+" + std::string(120, 'a'), "+" + std::string(31, 'a')},
        {"control characters", "An\x01n\x7f[\x1f", "Ann["},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty line; text left by the one before would use up part of
        // the 32 characters.
        view.m_input = ZKString();
        type(c.typed);
        EXPECT_EQ(c.kept, view.m_input.toUtf8());
    }
    // Enter stores the line as typed.
    view.m_input = ZKString();
    type("+447700900123", true);
    EXPECT_EQ("+447700900123", member().getString("surname").toUtf8());
}

TEST_P(MemberForm, ATouchOnAnotherRowStoresWhatWasTypedAndDropsAnInvalidDate)
{
    openForm({"MemberSelfRegistrationBirthday"});
    // No Enter here: the touch on another row alone has to bring the text into the member.
    type("Dr");
    draw();
    ASSERT_TRUE(touch(box(2)));
    EXPECT_EQ("Dr", member().getString("title").toUtf8()) << "stored before the touched row";
    EXPECT_EQ(2, form()->currentField());

    draw();
    ASSERT_TRUE(touch(box(3)));
    type("45/45/45");
    draw();
    ASSERT_TRUE(touch(box(0)));
    EXPECT_EQ(CChildView::StateSelfRegistration, view.stateIndex())
        << "the error screen is replaced by the form at once";
    EXPECT_EQ(0, form()->currentField());
    EXPECT_TRUE(member().contact().birthday().isEmpty());
}

TEST_P(MemberForm, FinishingWithAnInvalidDateReopensTheFieldWithItsStoredValue)
{
    openForm({"MemberSelfRegistrationBirthday"});
    member().set("birthday", zeviq::ZKDate(12, 4, 1990));
    // Read back through the member, so the comparison does not depend on how a date is written
    // out.
    const std::string stored = member().getString("birthday").toUtf8();
    draw();
    ASSERT_TRUE(touch(box(3)));
    EXPECT_EQ(stored, view.m_input.toUtf8());
    view.m_input = ZKString();
    type("45/45/45");
    draw();
    ASSERT_TRUE(touch(button(EditMemberHandler::Finish).m_rect));
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("45/45/45 - invalid date", view.m_stateText.toUtf8());
    EXPECT_TRUE(view.isTimerRunning(CChildView::TimerState));

    // Called by hand instead of waiting for the timer that is running.
    view.goToNextState();
    EXPECT_EQ(CChildView::StateSelfRegistration, view.stateIndex());
    EXPECT_EQ(EditMemberHandler::FieldEditor, view.stateParam());
    EXPECT_EQ(3, form()->currentField());
    EXPECT_EQ(stored, view.m_input.toUtf8());
    EXPECT_EQ(zeviq::ZKDate(12, 4, 1990), member().contact().birthday());
}

TEST_P(MemberForm, ASmallListAreaShowsOneRowAndPagesThroughTheRest)
{
    openForm({"MemberSelfRegistrationAddress"});
    view.typeCharacter(27);
    ASSERT_EQ(EditMemberHandler::FieldList, view.stateParam());
    // An area of 230 pixels from top to bottom leaves room for one row. It is set before draw(),
    // which lays the rows out in it.
    area = CRect(10, 100, 790, 330);
    draw();
    EXPECT_EQ(1, form()->rowsPerPage());
    EXPECT_FALSE(button(EditMemberHandler::PrevPage).m_enabled);
    ASSERT_TRUE(button(EditMemberHandler::NextPage).m_enabled);
    ASSERT_TRUE(touch(button(EditMemberHandler::NextPage).m_rect));
    draw();
    EXPECT_EQ(1, form()->firstShown());
    EXPECT_TRUE(button(EditMemberHandler::PrevPage).m_enabled);
    ASSERT_TRUE(touch(box(1)));
    EXPECT_EQ(1, form()->currentField());
}

TEST_P(MemberForm, SaveStaysDisabledUntilAFirstNameOrASurnameIsEntered)
{
    openForm({});
    view.typeCharacter(27);
    draw();
    TextButton &save = button(EditMemberHandler::SaveButton);
    EXPECT_FALSE(save.m_enabled);
    touch(save.m_rect);
    EXPECT_EQ(CChildView::StateSelfRegistration, view.stateIndex()) << "a disabled button";
    // The surname alone is enough; the first name is still empty.
    member().set("surname", ZKString("Lee"));
    draw();
    EXPECT_TRUE(button(EditMemberHandler::SaveButton).m_enabled);
}

TEST_P(MemberForm, AFlagDefinitionWithoutTextHasNoButtonAndTheOthersKeepTheirBits)
{
    const struct {
        int id;
        const char *text;
    } flags[] = {{0, "VIP"}, {1, ""}, {2, "Staff"}};
    for (const auto &f : flags) {
        ContactFlag flag;
        flag.id(f.id);
        flag.type(0);
        flag.text(ZKString(f.text));
        flag.color(0x00AA00);
        ASSERT_TRUE(flag.save(false));
    }
    // The definitions were saved one by one as records, so the program's own list is brought up to
    // date before the form is made from it.
    theDabrik.updateContactFlags();
    TestForm *testForm = openTestForm(true);
    draw();
    ASSERT_TRUE(touch(testForm->fields()[1].valueBox));
    draw();
    std::vector<int> values;
    for (int i = 0; i < testForm->optionButtons().size(); ++i)
        values.push_back(testForm->optionButtons()[i].id());
    // The fixed contact flags (cancelled, hidden) first, then the definitions with a text.
    EXPECT_EQ((std::vector<int>{32, 33, 0, 2}), values);
    // The fourth button has id 2, so the touch sets bit 2, the value 4. The definition without
    // text leaves a gap at bit 1 and does not move the one after it.
    ASSERT_TRUE(touch(testForm->optionButtons()[3].m_rect));
    EXPECT_EQ(4u, member().contact().getUInt32("flags", 0));
    draw();
    EXPECT_EQ(0x00AA00, testForm->optionButtons()[3].m_bgColor) << "a set flag is filled";
    ASSERT_TRUE(touch(testForm->optionButtons()[0].m_rect));
    EXPECT_TRUE(member().getBoolean("cancelled", false)) << "a fixed flag's field";
}

TEST_P(MemberForm, ACodeAnyContactHoldsIsRefusedInEveryOrganisation)
{
    ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "UsePreAssignedMemberIds", 1));
    const int here = theApp.m_organisation.id();
    // Stores a contact with the code, and a membership with it unless the organisation is 0, when
    // only the contact is saved.
    const auto holder = [](const char *code, int organisation) {
        Member m;
        m.contact().surname("Holder");
        m.contact().code(ZKString(code));
        m.organisation(organisation);
        return organisation == 0 ? m.contact().save(false) : m.save(false);
    };
    ASSERT_TRUE(holder("HERE01", here));
    ASSERT_TRUE(holder("ELSE01", here + 1));
    ASSERT_TRUE(holder("BARE01", 0)) << "a contact without a membership";
    struct Case {
        const char *code;
        bool refused;
    };
    const Case cases[] = {{"HERE01", true}, {"ELSE01", true}, {"BARE01", true}, {"FREE01", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // A new form for each case, so that the step starts at the code entry again, whatever the
        // case before led to.
        TestForm *testForm = openTestForm(false);
        ASSERT_EQ(EditMemberHandler::IdEntry, testForm->step());
        type(c.code, true);
        if (c.refused) {
            EXPECT_EQ(CChildView::StateError, view.stateIndex());
            EXPECT_EQ("The ID/Code " + std::string(c.code) + " has already been used",
                      view.m_stateText.toUtf8());
            EXPECT_FALSE(member().isLoaded()) << "a taken code never brings its member in";
            view.goToNextState();
            EXPECT_EQ(EditMemberHandler::IdEntry, testForm->step());
        } else {
            EXPECT_EQ(EditMemberHandler::FieldList, testForm->step());
            EXPECT_EQ(c.code, member().contact().code().toUtf8());
        }
    }
}

TEST_P(MemberForm, ASaveThatFailsSaysSoAndStoresNothing)
{
    TestForm *testForm = openTestForm(false);
    // Without pre-assigned ids the form opens on its list at once, with no code to enter first.
    ASSERT_EQ(EditMemberHandler::FieldList, testForm->step());
    member().set("name", ZKString("Ann"));
    // Saving a member fails from here on. The contact count at the end shows that the contact is
    // not left behind without its member.
    refuseMembers();
    draw();
    ASSERT_TRUE(touch(button(EditMemberHandler::SaveButton).m_rect));
    EXPECT_EQ(CChildView::StateError, view.stateIndex());
    EXPECT_EQ("Member was NOT added: it could not be saved", view.m_stateText.toUtf8());
    EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
    EXPECT_EQ(0, count("select count(*) from member"));
    EXPECT_EQ(0, count("select count(*) from contact where name = 'Ann'"))
        << "no contact without its membership";
}

// The value is the engine's name, given to each TEST_P above; a further name here would run them
// all once more with it.
INSTANTIATE_TEST_SUITE_P(Engines, MemberForm, ::testing::Values("sqlite"), turneltest::engineName);

} // namespace
