#pragma once

#include "shell/system_services.h"

#include <QWidget>

#include <memory>

class Form1;
class QTimer;

// The start-up picture. Its load is where the process begins: it opens the site database and
// brings up the main window, then closes itself after five seconds.
class Form8 : public QWidget {
    Q_OBJECT

public:
    explicit Form8(SystemServices services);
    ~Form8() override;

    void Form_Load();
    Form1* mainWindow() const { return m_form1.get(); }

    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SystemServices m_services;
    std::unique_ptr<Form1> m_form1;
};
