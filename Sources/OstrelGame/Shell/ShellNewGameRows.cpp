// The new-game page, which is also the co-op lobby on both machines: the seed, the map size, the realm
// table of seats, the connection rows, the switches and the start button; and the resume page of a saved
// shared match.
#include "OstrelGame/Shell/ShellPages.hpp"

#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Text/Joined.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

namespace {

std::vector<std::string> offOn() { return {"Off", "On"}; }

template <class E>
std::int64_t positionOf(E value) {
    const auto cases = allCases<E>();
    const auto at = std::find(cases.begin(), cases.end(), value);
    return at == cases.end() ? 0 : at - cases.begin();
}

} // namespace

ShellItem ShellPages::startItem(const NewGameSetup& setup) const {
    Item item;
    item.kind = Item::Button{Action::of(Action::Case::found)};
    item.primary = true;
    const bool valid = !setup.validationMessage().has_value();
    if (!shell_.coop_.lobbyBusy()) {
        item.title = shell_.coop_.connection_ == 1   ? "Host"
                     : shell_.coop_.connection_ == 2 ? "Join"
                                                     : "Found the Settlement";
        item.enabled = shell_.coop_.connection_ == 2 || valid;
    } else if (shell_.coop_.connection_ == 1) {
        item.title = shell_.coop_.resumeSave_ ? "Resume the Match" : "Found the Settlement";
        item.enabled = shell_.coop_.joinedName_.has_value();
    } else if (shell_.coop_.connection_ == 2) {
        item.title = "Waiting for the host";
        item.enabled = false;
    } else {
        item.title = "Found the Settlement";
        item.enabled = valid;
    }
    return item;
}

std::vector<ShellItem> ShellPages::resumeItems(const HostJoin::ResumeOffer& offer) const {
    std::vector<Item> rows;
    Item head;
    head.title = "Resume this match";
    head.kind = Item::Heading{};
    rows.push_back(std::move(head));
    rows.push_back(Item::note(offer.name + " - Day " + std::to_string(offer.day)));
    rows.push_back(Item::note("Players: " + joined(offer.names, " and ")));
    rows.push_back(Item::note("Either player may host: each plays the realm they played before."));
    if (shell_.coop_.connection_ == 1) {
        rows.push_back(Item::note(shell_.coop_.lanAddresses_.empty()
                                      ? "No LAN IPv4 addresses found."
                                      : "LAN IPv4: " + joined(shell_.coop_.lanAddresses_, ", ")));
    } else {
        Item addr = Item::fieldRow("Address", Field::of(Field::Case::address), shell_.coop_.address());
        addr.enabled = false;
        rows.push_back(std::move(addr));
    }
    Item portRow = Item::fieldRow("Port", Field::of(Field::Case::port), shell_.coop_.port());
    portRow.enabled = !shell_.coop_.lobbyBusy();
    rows.push_back(std::move(portRow));
    rows.push_back(startItem(shell_.newGame_.setup()));
    Item cancel;
    cancel.title = "Cancel";
    cancel.kind = Item::Button{Action::of(Action::Case::back)};
    rows.push_back(std::move(cancel));
    return rows;
}

void ShellPages::newGameItems(std::vector<Item>& rows) const {
    if (const auto offer = shell_.coop_.resumeOffer()) {
        rows = resumeItems(*offer);
        return;
    }
    if (shell_.coop_.remoteLobby_ && shell_.coop_.remoteLobby_->resume) {
        rows = resumeItems(*shell_.coop_.remoteLobby_->resume);
        return;
    }
    const NewGameSetup& setup = shell_.newGame_.setup();
    rows.push_back(Item::note(
        "Every seed grows a different valley: forests, lakes, a river and mountains full of secrets."));
    Item seed = Item::fieldRow("World seed", Field::of(Field::Case::seed), shell_.newGame_.seedText());
    seed.secondary = Item::Secondary{"Random", Action::of(Action::Case::randomSeed)};
    rows.push_back(std::move(seed));

    std::vector<std::string> sizes;
    Item valley =
        Item::choiceRow("Map size", Choice::of(Choice::Case::valley), {}, positionOf(setup.mapSize));
    const auto sizeCases = allCases<MapSize>();
    for (std::size_t k = 0; k < sizeCases.size(); ++k) {
        sizes.push_back(std::string(name(sizeCases[k])) + " " + std::to_string(128 + 64 * k));
        if (tiles(sizeCases[k]) < tiles(setup.minimumMapSize()))
            valley.disabledOptions.insert(static_cast<std::int64_t>(k));
    }
    std::get<Item::ChoiceRow>(valley.kind).options = std::move(sizes);
    const bool smallerSizesRefused = !valley.disabledOptions.empty();
    rows.push_back(std::move(valley));
    // Why the smaller sizes are greyed out: the open seats need room.
    if (smallerSizesRefused) {
        const auto open = std::count_if(setup.slots().begin(), setup.slots().end(),
                                        [](const LobbySlot& s) { return s.kind != LobbySlot::Kind::closed; });
        const MapSize least = setup.minimumMapSize();
        rows.push_back(Item::note(std::to_string(open) + " realms need at least a " +
                                  std::string(name(least)) + " map; close a seat for a smaller one."));
    }

    Item header = Item::note("Colour - Name - Team - Type");
    header.cell = Item::Cell{-1, Item::Cell::Column::header};
    rows.push_back(std::move(header));
    realmTableItems(rows);

    if (setup.opponents().empty()) {
        const auto humans = std::count_if(setup.slots().begin(), setup.slots().end(), [](const LobbySlot& s) {
            return s.kind == LobbySlot::Kind::human;
        });
        rows.push_back(Item::note(humans >= 2 ? "A peaceful valley: both of you, the wolves and the weather."
                                              : "A peaceful valley: just you, the wolves and the weather."));
    }
    if (const auto message = setup.validationMessage()) rows.push_back(Item::note(*message));
    rows.push_back(Item::note(shell_.coop_.connection_ == 0 ? "One player on this device."
                                                            : "Player 1: Host \u00b7 Player 2: Join"));
    Item conn = Item::choiceRow("Connection", Choice::of(Choice::Case::connection), {"Local", "Host", "Join"},
                                shell_.coop_.connection_);
    conn.enabled = !shell_.coop_.lobbyBusy();
    rows.push_back(std::move(conn));
    if (shell_.coop_.connection_ == 1)
        rows.push_back(Item::note(shell_.coop_.lanAddresses_.empty()
                                      ? "No LAN IPv4 addresses found."
                                      : "LAN IPv4: " + joined(shell_.coop_.lanAddresses_, ", ")));
    if (shell_.coop_.connection_ == 2) {
        Item addr = Item::fieldRow("Address", Field::of(Field::Case::address), shell_.coop_.address());
        addr.enabled = !shell_.coop_.lobbyBusy();
        rows.push_back(std::move(addr));
    }
    if (shell_.coop_.connection_ != 0) {
        Item portRow = Item::fieldRow("Port", Field::of(Field::Case::port), shell_.coop_.port());
        portRow.enabled = !shell_.coop_.lobbyBusy();
        rows.push_back(std::move(portRow));
        rows.push_back(Item::note(
            "Connect to the host's IPv4 address. Internet connections require an open or forwarded port."));
    }
    rows.push_back(
        Item::choiceRow("Trade roads", Choice::of(Choice::Case::trade), offOn(), setup.tradeEnabled ? 1 : 0));
    rows.push_back(
        Item::note("Plant a trade flag on your border, raise a Trade Post there and lay a trade road to a "
                   "neighbour \u2014 a rider on a donkey carries your goods across."));
    rows.push_back(Item::choiceRow("Relations", Choice::of(Choice::Case::diplomacy), offOn(),
                                   setup.diplomacyEnabled ? 1 : 0));
    rows.push_back(
        Item::note("Start at peace. Declare war, make peace or sign a treaty with each neighbour."));
    rows.push_back(Item::choiceRow("Pre-planned start", Choice::of(Choice::Case::preplanned), offOn(),
                                   shell_.newGame_.preplanned() ? 1 : 0));
    rows.push_back(Item::note(shell_.newGame_.preplanned()
                                  ? "A woodcutter, forester, sawmill, stonecutter and a small bread chain "
                                    "are staked out and connected."
                                  : "Only the hall stands: you choose and connect every site."));
    rows.push_back(startItem(setup));
    Item cancel;
    cancel.title = "Cancel";
    cancel.kind = Item::Button{Action::of(Action::Case::back)};
    rows.push_back(std::move(cancel));

    if (shell_.coop_.connection_ == 2 && shell_.coop_.lobbyBusy())
        for (Item& row : rows)
            if (row.title != "Cancel") row.enabled = false;
}

void ShellPages::realmTableItems(std::vector<Item>& rows) const {
    const NewGameSetup& setup = shell_.newGame_.setup();
    const bool hosting = shell_.coop_.connection_ == 1 || shell_.coop_.remoteLobby_.has_value();
    std::vector<std::string> colours;
    for (const RealmColour c : allCases<RealmColour>())
        colours.emplace_back(name(c));
    std::vector<std::string> difficulties;
    for (const RivalDifficulty d : allCases<RivalDifficulty>()) {
        std::string text(caseName(d));
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        difficulties.push_back(std::move(text));
    }
    for (std::size_t i = 0; i < setup.slots().size(); ++i) {
        const LobbySlot& s = setup.slots()[i];
        const auto seat = static_cast<std::int64_t>(i);
        const std::string p = "Player " + std::to_string(i + 1);
        const bool open = s.kind != LobbySlot::Kind::closed;
        const auto cellOf = [&](Item::Cell::Column column) { return Item::Cell{seat, column}; };

        Item label;
        label.title = p;
        label.kind = Item::Heading{};
        label.cell = cellOf(Item::Cell::Column::label);
        rows.push_back(std::move(label));
        if (open) {
            Item colour = Item::choiceRow(p + " colour", Choice::of(Choice::Case::slotColour, seat), colours,
                                          positionOf(s.colour));
            for (const RealmColour c : setup.coloursTaken(i))
                colour.disabledOptions.insert(positionOf(c));
            colour.cell = cellOf(Item::Cell::Column::colour);
            rows.push_back(std::move(colour));
            Item nameRow =
                i == 0 ? Item::fieldRow("Your name", Field::of(Field::Case::playerName), setup.playerName)
                       : Item::fieldRow(p + " name", Field::of(Field::Case::slotName, seat), s.name);
            nameRow.enabled = !(i == 1 && shell_.coop_.connection_ == 1);
            nameRow.cell = cellOf(Item::Cell::Column::name);
            rows.push_back(std::move(nameRow));
            Item team = Item::choiceRow(p + " team", Choice::of(Choice::Case::slotTeam, seat),
                                        {"None", "1", "2", "3", "4"}, s.team.value_or(0));
            team.cell = cellOf(Item::Cell::Column::team);
            rows.push_back(std::move(team));
        }
        const std::vector<LobbySlot::Kind> kinds = NewGameSetup::slotKinds(i, hosting);
        std::vector<std::string> kindTexts;
        for (const LobbySlot::Kind k : kinds)
            kindTexts.emplace_back(rawValue(k));
        const auto at = std::find(kinds.begin(), kinds.end(), s.kind);
        Item type = Item::choiceRow(p + " type", Choice::of(Choice::Case::slotKind, seat),
                                    std::move(kindTexts), at == kinds.end() ? 0 : at - kinds.begin());
        type.enabled = i == 0 ? false : i == 1 ? shell_.coop_.connection_ != 1 : true;
        type.cell = cellOf(Item::Cell::Column::type);
        rows.push_back(std::move(type));
        if (s.kind == LobbySlot::Kind::ai) {
            Item difficulty = Item::choiceRow(p + " difficulty", Choice::of(Choice::Case::difficulty, seat),
                                              difficulties, positionOf(s.difficulty));
            difficulty.cell = cellOf(Item::Cell::Column::difficulty);
            rows.push_back(std::move(difficulty));
        }
    }
}

} // namespace om
