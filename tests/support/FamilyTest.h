#pragma once

#include <QObject>

#include <functional>

// One test executable per family of pages or developer windows: each source
// file of the family holds one QtTest class and registers it here, and the
// shared main runs every registered class in turn.
//
//   class TestDspEffectPage : public QObject { Q_OBJECT ... };
//   ...
//   KOV_FAMILY_TEST(TestDspEffectPage)
//   #include "tst_dspeffectpage.moc"
//
// On the command line the executable takes QtTest's options; function names
// run only the classes that hold them ("fn", "fn:tag", "Class::fn" or
// "Class"), and -functions lists every class's functions as "Class::fn".

namespace kov {
namespace test {

int registerFamilyTest(const QMetaObject *meta, std::function<QObject *()> make);

} // namespace test
} // namespace kov

#define KOV_FAMILY_TEST(Class)                                                                     \
    [[maybe_unused]] static const int kov_family_test_##Class =                                    \
        ::kov::test::registerFamilyTest(&Class::staticMetaObject, []() -> QObject * { return new Class; });
