// Looks of the edit window's buttons and fields, each as its panel gives
// it: the effect panel's and the rotate panel's titles, the crop panel's
// Reset, the watermark text field, and Cancel and Done on the control's own
// backs. Pictures of the panels: gallery/edit-window-look-<panel>.png.
#include "editor/EditTitledButton.h"
#include "editor/EditWindowFixture.h"
#include "foundation/Bundle.h"

#include <QDir>

namespace {
QImage resource(const char* name) { return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + name); }

QColor titleColour(WQCustomButton* button)
{
    button->setSelected(button->selected());  // the look is applied with the title
    return button->titleBtn()->attributedStringTitle().foregroundColor.value_or(QColor());
}
}  // namespace

struct EditWindowLook : EditWindowFixture {};

TEST_F(EditWindowLook, ButtonsAndFieldsLookAsTheirPanelsGiveThem)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
    const QColor white(Qt::white);
    EXPECT_EQ(edit->panels.effect->state().aplayToAllVideosBtn->attributedTitle().foregroundColor, white);
    EXPECT_EQ(edit->panels.effect->state().effectReset->attributedTitle().foregroundColor, white);
    for (WQCustomButton* button :
         {edit->panels.rotate->state().left_ratioBtn, edit->panels.rotate->state().right_ratioBtn,
          edit->panels.rotate->state().horizontal_mirrorBtn, edit->panels.rotate->state().vertical_mirrorBtn,
          edit->panels.rotate->state().reset_ratioBtn}) {
        EXPECT_EQ(titleColour(button), QColor(207, 207, 207));
        button->setSelected(true);
        EXPECT_EQ(titleColour(button), QColor(207, 207, 207)) << "selected";
        button->setSelected(false);
    }
    EXPECT_EQ(edit->panels.crop->state().edit_cropCancelBtn->normalColor(), white);
    EXPECT_TRUE(edit->panels.watermark->state().waterContentLabel->alignment() & Qt::AlignJustify);
    for (WQButton* button : {insides::cancelButton(edit), insides::doneButton(edit)}) {
        EXPECT_EQ(button->backImage(), resource("edit_cancel_normal.png"));
        EXPECT_EQ(button->heightBackImage(), resource("edit_cancel_alternate.png"));
    }

    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    const auto shoot = [&](WQCustomButton* tab, const char* panel) {
        edit->tabs->actionMouseUpForCustomButtonBlock(tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(edit->grab().toImage().save(gallery + QStringLiteral("/edit-window-look-%1.png").arg(panel)));
    };
    shoot(edit->tabs->effecttem(), "effect");
    shoot(edit->tabs->rotateItem(), "rotate");
    shoot(edit->tabs->cropItem(), "crop");
    shoot(edit->tabs->trimItem(), "trim");
}
