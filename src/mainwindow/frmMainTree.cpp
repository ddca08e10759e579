#include "frmMain.h"
#include "frmMainSteps.h"

#include "platform/Artwork.h"
#include "platform/ClassColours.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/OneLine.h"
#include "platform/RuntimeError.h"
#include "platform/Trap.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "setup/frmAddSemesterWizard.h"
#include "bound/DataGrid.h"
#include "bound/DataSource.h"
#include "store/Database.h"
#include "store/KeptRows.h"
#include "store/Recordset.h"
#include "store/modTransport.h"

#include <QAction>
#include <QScopeGuard>
#include <QTreeWidget>

using namespace frmMainSteps;

// ------------------------------------------------------------------- tree

QString frmMain::nodeKey(char kind, const QVariant &id)
{
    return QLatin1Char(kind) + QString::number(id.toLongLong());
}

QTreeWidgetItem *frmMain::addTreeNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image)
{
    if (m_nodes.contains(key))
        throw RuntimeError(Err::KeyNotUnique, QStringLiteral("Key is not unique in collection"));
    // A semester node is made apart from the tree; the caller puts it in.
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    setOneLineText(node, text);
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, image);
    node->setIcon(0, Artwork::treeIcon(image));
    m_nodes.insert(key, node);
    return node;
}

void frmMain::putTreeNodes(const QList<QTreeWidgetItem *> &made)
{
    putRebuiltNodes(SSTree2, made, {KeyRole, ImageRole});
    m_nodes.clear();
    for (int i = 0; i < SSTree2->topLevelItemCount(); ++i) {
        QTreeWidgetItem *semester = SSTree2->topLevelItem(i);
        m_nodes.insert(semester->data(0, KeyRole).toString(), semester);
        for (int c = 0; c < semester->childCount(); ++c)
            m_nodes.insert(semester->child(c)->data(0, KeyRole).toString(), semester->child(c));
        if (semester->childCount() > 0)
            semester->setExpanded(true);
    }
}

void frmMain::RefreshTree()
{
    const Trap::Reporter report = errorWindow(QStringLiteral("(General)_RefreshTree"));
    m_nodes.clear();
    // The rows are kept between rebuilds and read again only when the file
    // was written since: most returns to the window find them unchanged.
    Recordset *semesters = nullptr;
    Trap::reported(report, [&] { semesters = &m_treeSemesters->read(DatabasePath, QStringLiteral("SELECT * FROM Semesters")); });
    if (!semesters)
        return;
    if (semesters->isEmpty()) {
        SSTree2->clear();
        MessageBox::show(QStringLiteral("You need to configure at least one semester to use Tarvela.\n"
                                        "Click on the OK button to set up your first semester."),
                         MessageBox::OkOnly, MessageBox::Information, QStringLiteral("No semesters."));
        Trap::reported(report, [&] { frmAddSemesterWizard::instance()->showIntroduction(); });
    }
    // Every class is read at once, when the first semester with a title
    // needs its classes; each semester then takes its own, in table order.
    // A read that fails is told, and tried again for the next semester.
    Recordset *classes = nullptr;
    QHash<qint64, QVector<int>> classRows; // Semester_ID -> rows of `classes`
    auto classesOf = [&](const QVariant &semesterId) {
        if (!classes) {
            Recordset &all = m_treeClasses->read(DatabasePath, QStringLiteral("SELECT * From Classes"));
            const int column = all.fieldIndex(QStringLiteral("Semester_ID"));
            for (int row = 0; row < all.RecordCount(); ++row) {
                const QVariant id = all.valueAt(row, column);
                if (id.typeId() == QMetaType::LongLong)
                    classRows[id.toLongLong()].push_back(row);
            }
            classes = &all;
        }
        return semesterId.typeId() == QMetaType::LongLong ? classRows.value(semesterId.toLongLong()) : QVector<int>();
    };
    const Settings::SectionValues colours = Settings::section(Settings::App, QStringLiteral("ClassFolders"));
    // The nodes are made apart from the tree and put into it together, each
    // semester with its classes expanded, also when the rebuild ends early.
    QList<QTreeWidgetItem *> made;
    const auto putIn = qScopeGuard([&] { putTreeNodes(made); });
    // Nodes are keyed by the rows' keys, not by their names: two classes or
    // semesters of one name (written by another program, or from before
    // names were kept apart) each have a node of their own.
    while (!semesters->isEOF()) {
        const QString title = semesters->value(QStringLiteral("Title")).toString();
        if (!title.isEmpty()) {
            const QString semesterKey = nodeKey('S', semesters->value(QStringLiteral("ID")));
            Trap::reported(report, [&] { made << addTreeNode(nullptr, semesterKey, title, 2); });
            QVector<int> rows;
            Trap::reported(report, [&] { rows = classesOf(semesters->value(QStringLiteral("ID"))); });
            for (const int row : std::as_const(rows)) {
                const QString name = classes->valueAt(row, QStringLiteral("ClassName")).toString();
                // A class without a name (one being made by the class wizard) has no node.
                if (!name.isEmpty()) {
                    Trap::reported(report, [&] {
                        const int image = ClassColours::treeImage(colours.value(name));
                        QTreeWidgetItem *parent = m_nodes.value(semesterKey);
                        if (!parent)
                            throw RuntimeError(Err::ElementNotFound, QStringLiteral("Element not found"));
                        addTreeNode(parent, nodeKey('C', classes->valueAt(row, QStringLiteral("ID"))), name, image);
                    });
                }
            }
        }
        semesters->MoveNext();
    }
}

bool frmMain::NoSemesterSelected() const { return datSemesters->noRows(); }
bool frmMain::NoClassSelected() const { return datClasses->noRows(); }
bool frmMain::NoAssignmentSelected() const { return datAssignments->noRows(); }

void frmMain::SSTree2_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // What is being typed into the grid (a cell still being edited, a new
    // row) belongs to the class shown: it is stored before the selection
    // moves; what cannot be stored (the user was told) keeps the selection
    // where it is.
    if (!gridAssignments->commitEdits())
        return;
    // The selection passes over other rows on its way: the settings file
    // is written once, with where it ends.
    Settings::Batch remember;
    const Trap::Reporter report = errorWindow(QStringLiteral("SSTree2_NodeClick"), true);
    const QString key = node->data(0, KeyRole).toString();
    // The node's row, by its key: of two of one name, the one clicked.
    const QVariant id = key.mid(1).toLongLong();
    if (key.startsWith(QLatin1Char('S'))) {
        Trap::reported(report, [&] {
            datSemesters->setRecordSource(QStringLiteral("SELECT * FROM SEMESTERS"));
            datSemesters->Refresh();
        });
        Trap::reported(report, [&] {
            datSemesters->setRecordSource(QStringLiteral("SELECT * From Semesters WHERE ID = ?"), {id});
            datSemesters->Refresh();
        });
        Trap::reported(report, [&] {
            datClasses->setRecordSource(QStringLiteral("SELECT * From Classes"));
            datClasses->Refresh();
        });
        Trap::reported(report, [&] {
            datClasses->setRecordSource(QStringLiteral("SELECT * From Classes WHERE Semester_ID = ?"),
                                        {datSemesters->recordset().value(QStringLiteral("ID"))});
            datClasses->Refresh();
        });
        if (!datClasses->noRows()) {
            Trap::reported(report, [&] {
                datAssignments->setRecordSource(assignmentQuery(), {datClasses->recordset().value(QStringLiteral("ID"))});
            });
            Trap::reported(report, [&] { gridAssignments->setCaption(datClasses->recordset().value(QStringLiteral("ClassName")).toString()); });
            Trap::reported(report, [&] { datAssignments->Refresh(); });
            Trap::reported(report, [&] { gridAssignments->Refresh(); });
            if (!datAssignments->noRows()) {
                Trap::reported(report, [&] { datAssignments->recordset().MoveFirst(); });
                gridAssignments->setEnabled(true);
                gridAssignments->setVisible(true);
            } else {
                gridAssignments->setEnabled(false);
            }
            Trap::reported(report, [&] { RefreshPoints(); });
        } else {
            gridAssignments->setEnabled(false);
            // Nor does the grid list the work of the class shown before.
            Trap::reported(report, [&] { datAssignments->Refresh(); });
        }
    }
    if (key.startsWith(QLatin1Char('C'))) {
        gridAssignments->setVisible(true);
        Trap::reported(report, [&] {
            datClasses->setRecordSource(QStringLiteral("SELECT * From Classes"));
            datClasses->Refresh();
        });
        if (datClasses->hasCurrentRow()) {
            Trap::reported(report, [&] { datClasses->recordset().FindFirst(QStringLiteral("ID"), id); });
            Trap::reported(report, [&] {
                datAssignments->setRecordSource(assignmentQuery(), {datClasses->recordset().value(QStringLiteral("ID"))});
            });
            Trap::reported(report, [&] {
                datSemesters->setRecordSource(QStringLiteral("SELECT * From Semesters WHERE ID = ?"),
                                              {datClasses->recordset().value(QStringLiteral("Semester_ID"))});
                datSemesters->Refresh();
            });
            Trap::reported(report, [&] { gridAssignments->setCaption(datClasses->recordset().value(QStringLiteral("ClassName")).toString()); });
            Trap::reported(report, [&] { datAssignments->Refresh(); });
            Trap::reported(report, [&] { RefreshPoints(); });
            SSTree2->setFocus();
        }
    }
}

// --------------------------------------------------------- reposition rules

void frmMain::datSemesters_Reposition()
{
    // The panel names the semester of the class the grid shows; this
    // semester when no class is current.
    nameShownClass();
}

void frmMain::datClasses_Reposition()
{
    // Every failing step is passed over. The panels, the grid's caption and
    // the remembered selection name the class (and its semester), closed
    // out or not; nothing when none is left.
    nameShownClass();
    if (datClasses->noRows()) {
        // No class left (a semester without classes, the last one deleted):
        // the grid lists no class's work once it is read again.
        Trap::skip([&] { datAssignments->setRecordSource(assignmentQuery(), {QVariant()}); });
        action("mnuClassCloseOut")->setEnabled(false);
        gridAssignments->setEnabled(false);
        return;
    }
    gridAssignments->setEnabled(true);
    action("mnuClassCloseOut")->setEnabled(true);
    Trap::skip([&] { datAssignments->setRecordSource(assignmentQuery(), {datClasses->recordset().value(QStringLiteral("ID"))}); });
}

void frmMain::nameShownClass()
{
    QString semester;
    QString cls;
    QString closedMark;
    bool hasSemester = false;
    bool hasClass = false;
    Trap::skip([&] {
        if (datClasses->hasCurrentRow()) {
            const Recordset &row = datClasses->recordset();
            cls = row.value(QStringLiteral("ClassName")).toString();
            hasClass = true;
            if (row.value(QStringLiteral("ClassClosed")).toBool())
                closedMark = QStringLiteral(" (Closed)");
        }
        if (!datSemesters->hasCurrentRow())
            return;
        // A class names its own semester only: on the way to a class of
        // another semester the semester source stands on the one before.
        const Recordset &row = datSemesters->recordset();
        if (hasClass && row.value(QStringLiteral("ID")) != datClasses->recordset().value(QStringLiteral("Semester_ID")))
            return;
        semester = row.value(QStringLiteral("Title")).toString();
        hasSemester = true;
    });
    gridAssignments->setCaption(cls);
    SSPanel4->setText(hasSemester ? QStringLiteral("Semester : ") + semester : QString());
    SSPanel5->setText(hasClass ? QStringLiteral("Class : ") + cls + closedMark : QString());
    if (m_remembersSelection)
        Settings::save(Settings::App, SettingsSection, {{QStringLiteral("LastSemester"), semester}, {QStringLiteral("LastClass"), cls}});
}

void frmMain::followClassSemester()
{
    if (!datClasses->hasCurrentRow())
        return;
    const QVariant semesterId = datClasses->recordset().value(QStringLiteral("Semester_ID"));
    if (datSemesters->hasCurrentRow() && datSemesters->recordset().value(QStringLiteral("ID")) == semesterId)
        return;
    if (!datSemesters->noRows() && datSemesters->recordset().FindFirst(QStringLiteral("ID"), semesterId))
        return;
    datSemesters->setRecordSource(QStringLiteral("SELECT * From Semesters WHERE ID = ?"), {semesterId});
    datSemesters->Refresh();
}

void frmMain::rereadSelection()
{
    for (DataSource *source : {datSemesters, datClasses}) {
        if (!source->isOpen() || source->holdsStoredRows(DatabasePath))
            continue;
        const QVariant id = source->hasCurrentRow() ? source->recordset().value(QStringLiteral("ID")) : QVariant();
        source->Refresh();
        if (!id.isNull() && source->hasCurrentRow() && source->recordset().value(QStringLiteral("ID")) != id)
            source->recordset().FindFirst(QStringLiteral("ID"), id);
    }
}

void frmMain::restoreSelection(const QString &lastSemester, const QString &lastClass, const Trap::Reporter &report)
{
    const auto same = [](const QVariant &a, const QString &b) { return TextCodec::caseFolded(a.toString()) == TextCodec::caseFolded(b); };
    // Of two rows of one name, the one current already stays (a click or
    // the search chose it); each source arrives on its row again, as a
    // find would make it.
    Trap::reported(report, [&] {
        Recordset &semesters = datSemesters->recordset();
        if (datSemesters->hasCurrentRow() && same(semesters.value(QStringLiteral("Title")), lastSemester))
            semesters.moveTo(semesters.position());
        else
            semesters.FindFirst(QStringLiteral("Title"), lastSemester);
    });
    Trap::reported(report, [&] {
        Recordset &classes = datClasses->recordset();
        const QVariant semesterId = datSemesters->hasCurrentRow() ? datSemesters->recordset().value(QStringLiteral("ID")) : QVariant();
        const int nameColumn = classes.fieldIndex(QStringLiteral("ClassName"));
        const int semesterColumn = classes.fieldIndex(QStringLiteral("Semester_ID"));
        const auto remembered = [&](int row) {
            return same(classes.valueAt(row, nameColumn), lastClass) && !semesterId.isNull() && classes.valueAt(row, semesterColumn) == semesterId;
        };
        if (datClasses->hasCurrentRow() && remembered(classes.position()))
            return classes.moveTo(classes.position());
        // Of two classes of the name, the one of the remembered semester.
        for (int row = 0; row < classes.RecordCount(); ++row)
            if (remembered(row))
                return classes.moveTo(row);
        classes.FindFirst(QStringLiteral("ClassName"), lastClass);
    });
}

void frmMain::datAssignments_Reposition()
{
    const Trap::Reporter report = errorWindow(QStringLiteral("datAssignments_Reposition"));
    const bool current = datAssignments->hasCurrentRow();
    if (current) {
        action("mnuAssignmentLinkDocument")->setEnabled(true);
        action("mnuAssignmentDelete")->setEnabled(true);
        action("mnuAssignmentDetails")->setEnabled(true);
        QString path;
        Trap::reported(report, [&] { path = datAssignments->recordset().value(QStringLiteral("DocumentPath")).toString(); });
        if (!path.isEmpty()) {
            action("mnuAssignmentOpenDocument")->setEnabled(true);
            imgDocumentLink->setVisible(true);
            lblDocumentLink->setVisible(true);
            imgDocumentLink->setToolTip(QStringLiteral("Open linked document (") + path + QStringLiteral(")"));
        } else {
            action("mnuAssignmentOpenDocument")->setEnabled(false);
            imgDocumentLink->setVisible(false);
            lblDocumentLink->setVisible(false);
        }
    } else {
        imgDocumentLink->setVisible(false);
        lblDocumentLink->setVisible(false);
        action("mnuAssignmentLinkDocument")->setEnabled(false);
        action("mnuAssignmentOpenDocument")->setEnabled(false);
        action("mnuAssignmentDelete")->setEnabled(false);
        action("mnuAssignmentDetails")->setEnabled(false);
    }
}
