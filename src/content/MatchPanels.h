#pragma once
// Every authored panel of the match scene in one table: its layout file under assets/ and the operations
// of the components it brings, whose buttons name them. A new panel is one row here (and its JSON and
// its component); the loader reads the files in this order and MatchUi builds them against every row's
// operations. Later rows draw on top.

#include <span>

namespace wb {
class Scene;
namespace ui {
class OperationRegistry;
}
} // namespace wb

namespace wb::content {

struct MatchPanel {
    const char* file; // under assets/
    /// Adds the operation tables of the components the panel brings (nullptr: none of its own).
    void (*addOperations)(ui::OperationRegistry& registry, Scene& scene);
};

/// In drawing order.
std::span<const MatchPanel> matchPanels();

} // namespace wb::content
