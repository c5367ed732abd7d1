#pragma once
#include <array>
#include <string_view>

class SaveState;

/// The seven special kinds that cards upgrade, in their fixed order: the order of the card
/// screen, of unlocking by levels, and of the chests' list of kinds. Each kind names its card
/// count and its level in the record, and the upgrade-step costs are the record's two tables.
class UpgradeKinds {
public:
    enum Kind { Green, Fan, Magnet, Blue, Tower, Tent, Red, kCount };

    struct Entry {
        std::string_view type;   // "Green", "Fan", ...
        std::string_view title;  // as the screens name it: "GREEN TURRET", "FAN", ...
        int SaveState::*cards;
        int SaveState::*level;
    };

    static const std::array<Entry, kCount>& All();
    static const Entry& Of(Kind kind) { return All()[kind]; }
    /// The kind's type name for index `i`; any index past the table is red, as the screens read it.
    static std::string_view TypeName(int i);
    /// The kind of a type name, or kCount for a name that is none of the seven.
    static Kind FromType(std::string_view type);

    /// Whether a kind at `level` has a next step: both cost tables need an entry at that level.
    /// Stored records may hold shorter tables than a first start's, so this asks the record.
    static bool HasNextStep(const SaveState& record, int level);
    /// The cards one step from `level` costs, or -1 when there is no next step.
    static int CardsRequired(const SaveState& record, int level);
    /// The coins one step from `level` costs, or -1 when there is no next step.
    static int CoinsRequired(const SaveState& record, int level);
};
