#pragma once
// The subtitle tool: the subtitle file menu (none, the file, load another),
// the font menu from the font folder, the colour well and the position
// slider. Every change goes to the preview at once and is kept in the
// subtitle settings of the window's edits.
#include "editor/panels/ToolPanel.h"

class ColorWell;
class ImageView;
class QComboBox;
class QLabel;
class ValueSlider;
class WQCustomButton;

class SubtitlePanel : public ToolPanel {
    Q_OBJECT
public:
    SubtitlePanel(PanelHost& host, QObject* parent);

    struct SubtitleState {
        QComboBox* subtitle_popUpBtn = nullptr;
        QComboBox* subtitleFont_popUpBtn = nullptr;
        QWidget* colorHost = nullptr;
        ColorWell* colorWell = nullptr;
        ImageView* positionBox = nullptr;
        WQCustomButton* captionAlphorBtn = nullptr;
        QLabel* captionAlphBigLabe = nullptr;
        QLabel* captionAlphLowLabe = nullptr;
        ValueSlider* subtitleAlphSlider = nullptr;
    };
    const SubtitleState& state() const { return subtitle; }
    QWidget* captionView() const { return view(); }
    // The subtitle file the menu's file item offers.
    const QString& captionPath() const { return captionPath_; }

    void initSubtitleView();
    // The menu (the subtitle in force), the fonts, the colour, the position
    // and which controls are usable, from the subtitle settings.
    void showEdits() override;
    // The stored subtitle, when there is one, to the preview, its file item
    // and the controls it can use.
    void restoreSubtitle();
    // The stored subtitle's font menu, position slider, indicator and colour
    // well: usable exactly for an "srt" subtitle (the others keep their styles).
    void showSubtitleControls(bool srt);
    // A choice in the subtitle menu, told apart by the item chosen.
    void actionSubtitle_popUpBtn(int index);
    void actionfonts_popUpBtn(int index);
    void actionsubtitleAlphSlider(double value);
    void changeSubtitleColor(const QColor& color);
    // The colour well was clicked: the colour dialog opens on the current colour.
    void chooseSubtitleColor();
    // "Load other subtitle": the open panel, then the chosen file checked and loaded.
    void loadOtherSubtitle();

private:
    // The menu shows the subtitle in force: the file item, or "No subtitle".
    void selectSubtitleInForce();
    void rebuildSubtitleFontMenu();

    SubtitleState subtitle;
    QString captionPath_;
};
