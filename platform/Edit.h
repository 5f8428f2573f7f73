/*
 * Gives std::string access to a QLineEdit it borrows and does not own; Attach must run before
 * either text call.
 */
#pragma once
// A single-line edit control.
#include <string>

class QLineEdit;

class CEdit {
public:
    void Attach(QLineEdit* control) { m_control = control; }
    QLineEdit* control() const { return m_control; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

private:
    QLineEdit* m_control = nullptr;
};
