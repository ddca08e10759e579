#pragma once
// Today's events: the assignments due today, the calendar items and the
// tasks dated today. Shown whenever any of the three tables holds a row.
#include "platform/Form.h"

class QListWidget;
class QPushButton;

class frmToday : public Form
{
    Q_OBJECT
    TARVELA_FORM(frmToday)
public:
    frmToday();

    // Lists today's events again, as the tables hold them now (tasks
    // deleted in the calendar go).
    void refill();

protected:
    void Form_Load() override;

private Q_SLOTS:
    void cmdOK_Click();

private:
    // Lists today's events; true when any of the three tables holds a row.
    bool fillList();

    QListWidget *lstToday;
    QPushButton *cmdOK;
};
