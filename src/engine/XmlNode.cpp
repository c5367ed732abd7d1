/*
 * Answers queries about an element by looking up its index in the document's element vector, and
 * walks children along the firstChild and nextSibling links. Nodes copy nothing, so the references
 * they hand out into the document last only as long as its elements do.
 */
#include "engine/XmlNode.h"

#include "engine/XmlDocument.h"

namespace engine {

namespace {
const std::string kNothing;
}

const std::string& XmlNode::name() const {
    return doc_ ? doc_->elements_[static_cast<std::size_t>(index_)].name : kNothing;
}

const std::string& XmlNode::text() const {
    return doc_ ? doc_->elements_[static_cast<std::size_t>(index_)].text : kNothing;
}

int XmlNode::line() const { return doc_ ? doc_->elements_[static_cast<std::size_t>(index_)].line : 0; }

XmlNode XmlNode::Child(std::string_view name) const {
    for (XmlNode c : Children(name)) return c;
    return {};
}

const std::string* XmlNode::Attribute(std::string_view name) const {
    if (!doc_) return nullptr;
    for (const auto& [key, value] : doc_->elements_[static_cast<std::size_t>(index_)].attributes)
        if (key == name) return &value;
    return nullptr;
}

std::string_view XmlNode::AttributeOr(std::string_view name, std::string_view fallback) const {
    const std::string* value = Attribute(name);
    return value ? std::string_view(*value) : fallback;
}

XmlNode::Range XmlNode::Children() const { return Children({}); }

// The range keeps a view of the name, so the characters behind it must last as long as the loop.
XmlNode::Range XmlNode::Children(std::string_view name) const {
    return {doc_, doc_ ? doc_->elements_[static_cast<std::size_t>(index_)].firstChild : -1, name};
}

XmlNode::Range::Iterator::Iterator(const XmlDocument* doc, std::int32_t index, std::string_view name)
    : doc_(doc), index_(index), name_(name) {
    SkipOthers();
}

XmlNode::Range::Iterator& XmlNode::Range::Iterator::operator++() {
    index_ = doc_->elements_[static_cast<std::size_t>(index_)].nextSibling;
    SkipOthers();
    return *this;
}

// Leaves the iterator on a matching child or at -1, which equals end(). Over children b, c, b with
// the name "b", it stops at the first, passes c, stops at the third and then ends.
void XmlNode::Range::Iterator::SkipOthers() {
    // An empty name takes every child.
    while (index_ >= 0 && !name_.empty() && doc_->elements_[static_cast<std::size_t>(index_)].name != name_)
        index_ = doc_->elements_[static_cast<std::size_t>(index_)].nextSibling;
}

}  // namespace engine
