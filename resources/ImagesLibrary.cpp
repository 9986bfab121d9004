// The picture library holds only compiled resources; this file gives the
// static library an object of its own.
namespace kov {
namespace images {
int libraryAnchor = 0;
} // namespace images
} // namespace kov
