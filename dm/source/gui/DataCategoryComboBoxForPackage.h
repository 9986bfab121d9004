#pragma once

#include "dm/source/gui/DataCategoryComboBox.h"

namespace kov {
namespace dman {
namespace file {
class PackageFile;
}
namespace gui {

// The category box of the package editor: the categories of the model the
// package was made for.
class DataCategoryComboBoxForPackage : public DataCategoryComboBox
{
    Q_OBJECT

public:
    explicit DataCategoryComboBoxForPackage(QWidget *parent = nullptr);

    // The package whose model decides; the editor's own, given by the main
    // window.
    void setPackageFile(const file::PackageFile *package) { m_packageFile = package; }

public Q_SLOTS:
    void reload() override;

private:
    const file::PackageFile *m_packageFile = nullptr;
};

} // namespace gui
} // namespace dman
} // namespace kov
