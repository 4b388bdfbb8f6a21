/*
 * Keeps a tree of timed sections under a root that opens itself on first use, with currentNode
 * marking the section entered most recently. beginSection moves down to a child, and endSection
 * moves back up once that section's nesting depth returns to zero.
 */
#include "base/Profiler.h"

#include "engine/platform/Clock.h"

cProfileNode::cProfileNode(const char* sectionName, cProfileNode* parentNode)
    : name(sectionName)
    , parent(parentNode)
{
}

namespace {

cProfileNode* currentNode = nullptr;

cProfileNode& rootNode()
{
    // The root opens itself once and is never closed: it stays open for the whole run.
    static cProfileNode* node = [] {
        static cProfileNode root(PROFILE_ROOT, nullptr);
        currentNode = &root;
        cProfiler::beginSection(PROFILE_ROOT);
        return &root;
    }();
    return *node;
}

} // namespace

cProfileNode& cProfiler::root()
{
    return rootNode();
}

cProfileNode* cProfiler::current()
{
    rootNode();
    return currentNode;
}

void cProfiler::beginSection(const char* name)
{
    if (!currentNode)
        rootNode();
    cProfileNode* node = currentNode;
    // Beginning the section that is already current nests it: after A inside A the depth is 2, and
    // the time is measured from the outer begin. Otherwise the search covers the children first,
    // then deeper descendants, and a new child is added when nothing matches.
    if (name != node->name) {
        node = findSection(currentNode, name);
        if (!node) {
            currentNode->children.push_back(std::make_unique<cProfileNode>(name, currentNode));
            node = currentNode->children.back().get();
        }
    }
    currentNode = node;
    node->calls += 1;
    if (node->depth == 0)
        node->start = platform::counterNow();
    node->depth += 1;
}

void cProfiler::endSection()
{
    cProfileNode* node = current();
    node->depth -= 1;
    if (node->depth == 0 && node->calls != 0)
        node->lastSeconds = static_cast<double>(platform::counterNow() - node->start)
            / static_cast<double>(platform::counterFrequency());
    if (node->depth == 0)
        currentNode = node->parent;
}

cProfileNode* cProfiler::findSection(cProfileNode* from, const char* name)
{
    for (const auto& child : from->children)
        if (child->name == name)
            return child.get();
    for (const auto& child : from->children)
        if (cProfileNode* found = findSection(child.get(), name))
            return found;
    return nullptr;
}
