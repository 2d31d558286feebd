#pragma once
// One tool of the edit window's right panel: the area under the tabs it
// fills, the window it asks through PanelHost, and what the window tells
// every tool. Each tool is the delegate of the controls it builds.
#include "editor/panels/PanelHost.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class ToolPanel : public QObject {
    Q_OBJECT
public:
    ToolPanel(PanelHost& host, QObject* parent);
    ~ToolPanel() override;

    // The area under the tabs: the window makes it and lays it out, the tool
    // fills it with its controls.
    QWidget* view() const { return view_; }
    void setView(QWidget* view) { view_ = view; }

    // The controls show the file's edits (the window holds another file's now).
    virtual void showEdits() {}
    // What the controls hold that the edits do not: Done and a step to
    // another file hand it back.
    virtual void storeEdits(FileEdits& edits) const {}
    // The picture was laid out again at `picture` on the player's view.
    virtual void pictureMoved(const QRectF& picture) {}
    // The picture was turned; it now lies at `picture`.
    virtual void pictureShapeChanged(const QRectF& picture) {}

protected:
    PanelHost& host;
    FileEdits& edits() const { return host.fileEdits(); }

private:
    QPointer<QWidget> view_;
};
