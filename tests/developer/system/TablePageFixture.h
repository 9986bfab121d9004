#pragma once

// What the Table and ExtTbl page tests share: a working folder of their own
// (the ".dat" export writes there), the test host, a set filled from key and
// value pairs as a set file would fill it, mouse events on a graph, choosing
// a list's item, and the output model number every page of a class shares.

#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace kov {
namespace test {

// Picks the item of that text in the page's list of that name.
inline void choose(QWidget *page, const char *name, const QString &item)
{
    auto *box = page->findChild<QComboBox *>(QLatin1String(name));
    box->setCurrentIndex(box->findText(item));
}

class TablePageFixture
{
public:
    using Category = dman::sysex::PS::Category;

    TablePageFixture()
        : m_previousFolder(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
    }
    ~TablePageFixture() { QDir::setCurrent(m_previousFolder); }

    // A locked set of the area, named and filled as loading its file does.
    ted::data::PsDataContainer *loadedSet(Category category, int area, const QString &name,
                                          const QMap<QString, QString> &values = {})
    {
        ted::data::PsDataContainer *set = host.createSet(category, area);
        const QString path = dir.filePath(QStringLiteral("load.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return set;
        for (auto it = values.begin(); it != values.end(); ++it)
            file.write((it.key() + QLatin1Char('\t') + it.value() + QLatin1Char('\n')).toUtf8());
        file.close();
        set->load(path, name, dman::sysex::PS::Work, area);
        return set;
    }

    template <class Page>
    Page *open(Category category, int area, const QString &name = QStringLiteral("Set"),
               const QMap<QString, QString> &values = {})
    {
        auto *page = new Page();
        m_pages.emplace_back(page);
        host.open(page, loadedSet(category, area, name, values));
        return page;
    }

    static void press(ted::gui::CurveGraph *graph, QPoint pos) { QTest::mousePress(graph, Qt::LeftButton, {}, pos); }
    static void release(ted::gui::CurveGraph *graph, QPoint pos)
    {
        QTest::mouseRelease(graph, Qt::LeftButton, {}, pos);
    }
    static void move(ted::gui::CurveGraph *graph, QPoint pos) { QTest::mouseMove(graph, pos); }
    static void click(ted::gui::CurveGraph *graph, QPoint pos)
    {
        press(graph, pos);
        release(graph, pos);
    }

    // Two pages of the category: the list offers "---" and the twelve model
    // numbers, and a number chosen on one page is what every page answers.
    template <class Page>
    void checkOutputModelNumberIsShared(Category category)
    {
        auto *one = open<Page>(category, 0);
        auto *other = open<Page>(category, 1);
        auto *list = one->template findChild<QComboBox *>(QStringLiteral("outputCSourceNumberWidget"));
        QCOMPARE(list->count(), 13);
        QCOMPARE(list->itemText(0), QStringLiteral("---"));
        QCOMPARE(list->itemText(12), QStringLiteral("586"));
        QCOMPARE(Page::getOutputCSourceNum(), QStringLiteral("---"));
        choose(one, "outputCSourceNumberWidget", QStringLiteral("586"));
        QCOMPARE(other->getOutputCSourceNum(), QStringLiteral("586"));
        choose(one, "outputCSourceNumberWidget", QStringLiteral("---"));
        QCOMPARE(other->getOutputCSourceNum(), QStringLiteral("---"));
    }

    QTemporaryDir dir;
    EditorTestHost host;
    DialogAnswers answers;

private:
    QString m_previousFolder;
    std::vector<std::unique_ptr<QWidget>> m_pages;
};

} // namespace test
} // namespace kov
