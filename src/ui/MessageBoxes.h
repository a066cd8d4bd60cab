#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through this seam, so that tests can answer it.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A plain notice: the text, an OK button, no icon, the application's title.
    virtual void ShowMessage(const QString &text) = 0;
    // An error that ended a handler: error icon, OK button, the application's title. The text is
    // shown as given (the caller has applied the full-stop rule).
    virtual void ShowError(const QString &text) = 0;
    // The standard confirmation: title "Confirm", question icon, Yes (default) and No (Escape).
    // True only for Yes.
    virtual bool Confirm(const QString &text) = 0;
};

// The real boxes, modal over the active window.
class QtMessageBoxes : public MessageBoxes {
public:
    void ShowMessage(const QString &text) override;
    void ShowError(const QString &text) override;
    bool Confirm(const QString &text) override;
};

// The boxes in use: the real ones unless a test installed its own (nullptr restores them).
MessageBoxes &messageBoxes();
void setMessageBoxes(MessageBoxes *boxes);
