#pragma once
// The sheet shown on the main window while the merge runs: its percentage,
// polled from the owner every 0.2 seconds, and a Cancel button.
#include "controls/WQButton.h"

#include <QDialog>
#include <QPointer>

class NSProgressView;
class QLabel;
class QTimer;

class ConvertJoinProgressDelegate {
public:
    virtual ~ConvertJoinProgressDelegate() = default;
    // The merge's percentage.
    virtual float changeProgress() = 0;
    // Stops the merge; the engine's stop result.
    virtual int32_t cancelConvertJoin() = 0;
};

class ConvertJoinProgressVC : public QDialog, public WQButtonDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 120;

    explicit ConvertJoinProgressVC(QWidget* parent = nullptr);
    ~ConvertJoinProgressVC() override;

    // Held weakly: the owner outlives the sheet or clears it.
    ConvertJoinProgressDelegate* joinDelegate() const { return joinDelegate_; }
    void setJoinDelegate(ConvertJoinProgressDelegate* delegate) { joinDelegate_ = delegate; }

    float progress() const { return progress_; }
    void setProgress(float progress);
    QString progressStatues() const { return progressStatues_; }
    void setProgressStatues(const QString& text);

    // Shows the sheet on its parent window (window-modal) and starts polling.
    void present();
    // One poll: a percentage from 0 to 100 moves the bar and its text.
    void convertJoinGetProgress();
    // Stops polling and dismisses the sheet.
    void closeWindow();
    bool isPolling() const;

    void actionMouseUpForWQButtonBlock(WQButton* button) override;

    QLabel* titleLabel = nullptr;
    NSProgressView* progressView = nullptr;
    QLabel* statuesLabel = nullptr;
    WQButton* cancelBtn = nullptr;

protected:
    // The sheet closes only through closeWindow: Escape does not cancel the merge.
    void reject() override {}

private:
    void stopPolling();

    ConvertJoinProgressDelegate* joinDelegate_ = nullptr;
    float progress_ = 0;
    QString progressStatues_;
    QPointer<QTimer> _exportJoinTimer;
};
