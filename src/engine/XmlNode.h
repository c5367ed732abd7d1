#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class XmlDocument;

/// One element of a read XmlDocument, or none: a null node answers every question with
/// nothing (no name, no children, no attributes), so a reader can walk a missing branch and
/// check once. Valid while its document lives.
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return doc_ != nullptr; }
    /// The element's name as written, prefix included ("x:Save"); "" for a null node.
    const std::string& name() const;
    /// The element's own character data, its child elements' text left out; "" when it has none.
    const std::string& text() const;
    /// The line of the element's start tag, from 1; 0 for a null node.
    int line() const;

    /// The first child element named `name`; null when there is none.
    XmlNode Child(std::string_view name) const;
    /// The value of the attribute `name`, or null when the element has none of that name.
    const std::string* Attribute(std::string_view name) const;
    /// The attribute's value, or `fallback` when it is absent.
    std::string_view AttributeOr(std::string_view name, std::string_view fallback) const;

    /// The child elements, all of them or those named `name`, in document order.
    class Range {
    public:
        class Iterator {
        public:
            XmlNode operator*() const { return {doc_, index_}; }
            Iterator& operator++();
            bool operator==(const Iterator& o) const { return index_ == o.index_; }
            bool operator!=(const Iterator& o) const { return index_ != o.index_; }

        private:
            friend class Range;
            Iterator(const XmlDocument* doc, std::int32_t index, std::string_view name);
            void SkipOthers();
            const XmlDocument* doc_;
            std::int32_t index_;
            std::string_view name_;
        };
        Iterator begin() const { return {doc_, first_, name_}; }
        Iterator end() const { return {doc_, -1, name_}; }

    private:
        friend class XmlNode;
        Range(const XmlDocument* doc, std::int32_t first, std::string_view name)
            : doc_(doc), first_(first), name_(name) {}
        const XmlDocument* doc_;
        std::int32_t first_;
        std::string_view name_;
    };
    Range Children() const;
    Range Children(std::string_view name) const;

    bool operator==(const XmlNode& o) const { return doc_ == o.doc_ && index_ == o.index_; }

private:
    friend class XmlDocument;
    XmlNode(const XmlDocument* doc, std::int32_t index) : doc_(index < 0 ? nullptr : doc), index_(index) {}

    const XmlDocument* doc_ = nullptr;
    std::int32_t index_ = -1;
};

}  // namespace engine
