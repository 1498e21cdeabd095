// Two shells in one process over loopback: the lobby (join, the setup kept in step, the guest's own
// setup back on leaving), the start, turns through the world hops, and the endings of a match, each
// writing the shared save with its exact notice (the silent peer's time-out on a clock the test sets);
// and the world hop itself.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/ShellThreads.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace om {
namespace {

namespace fs = std::filesystem;
using Action = GameShell::Action;
using Choice = GameShell::Choice;
using Screen = GameShell::Screen;

const std::string savedSentence =
    " Saved as \"Shared match: A player and A player\": load it to host the match again.";

// The platform's sockets with their receive time-outs counted on a clock the test sets: a receive waits
// in short slices of real time and fails as timed out only once the test's clock has run through the
// time-out since the receive began.
class TestClockNetwork final : public HostJoin::Network {
  public:
    std::atomic<double> now{0};

    std::shared_ptr<HostJoin::ListenSocket> listen(std::uint16_t port) override {
        return std::make_shared<Listener>(TcpNetwork::shared().listen(port), now);
    }
    std::shared_ptr<HostJoin::StreamSocket> connect(std::string_view host, std::uint16_t port) override {
        return std::make_shared<Stream>(TcpNetwork::shared().connect(host, port), now);
    }
    std::vector<std::string> lanIPv4Addresses() override { return {}; }

  private:
    class Stream final : public HostJoin::StreamSocket {
      public:
        Stream(std::shared_ptr<HostJoin::StreamSocket> inner, const std::atomic<double>& now)
            : inner_(std::move(inner)), now_(now) {}
        HostJoin::SocketIo send(const std::uint8_t* data, std::size_t size) override {
            return inner_->send(data, size);
        }
        HostJoin::SocketIo receive(std::uint8_t* data, std::size_t size) override {
            const double start = now_.load();
            for (;;) {
                const HostJoin::SocketIo io = inner_->receive(data, size);
                const double limit = timeout_.load();
                if (io.status != HostJoin::SocketIo::Status::timedOut || limit <= 0 ||
                    now_.load() - start >= limit)
                    return io;
            }
        }
        void setReadTimeout(double seconds) override {
            timeout_ = seconds;
            inner_->setReadTimeout(seconds > 0 ? 0.005 : 0);
        }
        void setSendTimeout(double seconds) override { inner_->setSendTimeout(seconds); }
        void close() override { inner_->close(); }
        bool hungUp() const override { return inner_->hungUp(); }
        std::string peerAddress() const override { return inner_->peerAddress(); }

      private:
        std::shared_ptr<HostJoin::StreamSocket> inner_;
        const std::atomic<double>& now_;
        std::atomic<double> timeout_{0};
    };
    class Listener final : public HostJoin::ListenSocket {
      public:
        Listener(std::shared_ptr<HostJoin::ListenSocket> inner, const std::atomic<double>& now)
            : inner_(std::move(inner)), now_(now) {}
        std::shared_ptr<HostJoin::StreamSocket> acceptOne() override {
            return std::make_shared<Stream>(inner_->acceptOne(), now_);
        }
        void close() override { inner_->close(); }
        std::uint16_t port() const override { return inner_->port(); }
        std::string boundAddress() const override { return inner_->boundAddress(); }

      private:
        std::shared_ptr<HostJoin::ListenSocket> inner_;
        const std::atomic<double>& now_;
    };
};

class TwoShells : public ::testing::Test {
  protected:
    void SetUp() override {
        host = make(folder / "host");
        guest = make(folder / "guest");
        auto probe = TcpNetwork::shared().listen(0);
        port = std::to_string(probe->port());
        probe->close();
    }
    void TearDown() override {
        host.reset();
        guest.reset();
    }

    std::unique_ptr<GameShell> make(const fs::path& saves) {
        auto session = std::make_shared<GameSession>(std::make_shared<Simulation>(3, 32, 32));
        return std::make_unique<GameShell>(session, ShellSettings{}, saves, Screen::mainMenu);
    }

    // Frames of both shells (of the host alone when the guest has fallen silent) until the condition
    // holds; false after `seconds`.
    bool frames(const std::function<bool()>& until, double seconds = 10, bool guestToo = true) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            host->advance(1.0 / 60);
            if (guestToo) guest->advance(1.0 / 60);
            if (until()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void openLobby() {
        host->perform(Action::of(Action::Case::newGame));
        host->newGame().setPlayerName(hostName);
        host->choices().choose(Choice::of(Choice::Case::connection), 1);
        host->coop().setPort(port);
        host->perform(Action::of(Action::Case::found));
        ASSERT_EQ(host->notice(), "Waiting for a player \u00b7 Port " + port);
        host->perform(Action::of(Action::Case::found));
        EXPECT_TRUE(host->coop().lobbyBusy()) << "pressing start again while waiting does nothing";

        guest->perform(Action::of(Action::Case::newGame));
        guest->newGame().setPlayerName(guestName);
        guest->choices().choose(Choice::of(Choice::Case::connection), 2);
        guest->coop().setPort(port);
        guest->perform(Action::of(Action::Case::found));
        ASSERT_EQ(guest->notice(), "Connecting to 127.0.0.1:" + port + "\u2026");
        ASSERT_TRUE(frames([&] { return host->coop().joinedName() && guest->coop().remoteLobby(); }));
        EXPECT_EQ(host->notice(), (guestName.empty() ? "Player 2" : guestName) +
                                      " joined from 127.0.0.1. Found the Settlement starts the match.");
        EXPECT_EQ(guest->notice(), "Waiting for the host");
        EXPECT_EQ(guest->newGame().setup(), host->newGame().setup());
    }

    void startMatch() {
        openLobby();
        host->perform(Action::of(Action::Case::found));
        ASSERT_EQ(host->screen(), Screen::playing);
        ASSERT_TRUE(frames([&] { return guest->screen() == Screen::playing; }));
        ASSERT_TRUE(host->session().link().lockstep());
        ASSERT_TRUE(frames([&] {
            return host->session().world().state.tick >= 10 && guest->session().world().state.tick >= 10;
        }));
    }

    test::ScratchFolder folder{"coop"};
    std::unique_ptr<GameShell> host, guest;
    std::string port;
    std::string hostName, guestName; // the names the players type on their New Settlement pages
};

// The texts a shell's top bar, standings and frontier card show in its match.
std::vector<std::string> barAndStandings(GameShell& shell) {
    Canvas canvas = Canvas::recording(1280, 720);
    HUD hud(shell.session(), canvas);
    hud.bars().timeControls(0, 0);
    hud.frontier().standingPanel(700);
    hud.frontier().frontierCards(0, 0, 700);
    return hud.kit().records().lines();
}

bool shows(const std::vector<std::string>& lines, std::string_view start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(start); });
}

TEST_F(TwoShells, TheLobbyKeepsTheGuestInStepAndGivesItsSetupBack) {
    openLobby();
    const NewGameSetup own = NewGameSetup();
    host->choices().choose(Choice::of(Choice::Case::valley), 2);
    ASSERT_TRUE(frames([&] { return guest->newGame().setup().mapSize == MapSize::huge; }));
    EXPECT_EQ(guest->pages().menuTitles().back(), "Cancel");
    const auto rows = guest->pages().items();
    for (const auto& row : rows)
        EXPECT_EQ(row.enabled, row.title == "Cancel") << row.title;

    guest->perform(Action::of(Action::Case::back));
    EXPECT_FALSE(guest->coop().lobbyBusy());
    EXPECT_EQ(guest->newGame().setup().mapSize, own.mapSize) << "the guest's own setup comes back";
    std::int64_t size = 0;
    ASSERT_TRUE(frames([&] {
        host->choices().choose(Choice::of(Choice::Case::valley), 1 + (size++ % 2)); // a changed lobby is sent
        return !host->coop().lobbyBusy();
    })) << "the host notices when a send fails";
    EXPECT_EQ(host->notice(), "Player 2 left the lobby.");
}

TEST_F(TwoShells, LeavingThroughTheMenuSavesBothCopies) {
    startMatch();
    host->perform(Action::of(Action::Case::mainMenu));
    EXPECT_EQ(host->screen(), Screen::mainMenu);
    EXPECT_FALSE(host->notice());
    EXPECT_TRUE(fs::exists(folder / "host" / "shared-match.ostrel"));
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    EXPECT_EQ(guest->notice(), "The shared match ended: the other player left." + savedSentence);
    EXPECT_TRUE(fs::exists(folder / "guest" / "shared-match.ostrel"));
    EXPECT_FALSE(guest->session().link().lockstep());
}

// Each player goes by their own name in the top bar and knows the partner by the partner's name (the
// guest's from its join, the host's from its hello), not by the partner's realm; the name typed for the
// match is the one the next New Settlement page shows.
TEST_F(TwoShells, ThePlayersGoByTheirNamesAndKeepThem) {
    hostName = "Hanna";
    guestName = "Otto";
    startMatch();
    const std::string hostRealm = host->session().world().state.realm->name;
    ASSERT_NE(hostRealm, hostName);
    const std::vector<std::string> atHost = barAndStandings(*host);
    const std::vector<std::string> atGuest = barAndStandings(*guest);
    EXPECT_TRUE(shows(atHost, "Playing as Hanna"));
    EXPECT_TRUE(shows(atHost, "Otto "));
    EXPECT_TRUE(shows(atGuest, "Playing as Otto")) << "the guest's own name in its top bar";
    EXPECT_TRUE(shows(atGuest, "Hanna ")) << "the host by its player's name";
    EXPECT_TRUE(std::count(atGuest.begin(), atGuest.end(), "Hanna")) << "on the frontier card too";
    EXPECT_FALSE(shows(atGuest, hostRealm)) << "not by its realm's";

    host->perform(Action::of(Action::Case::mainMenu));
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    for (GameShell* shell : {host.get(), guest.get()}) {
        shell->perform(Action::of(Action::Case::newGame));
        EXPECT_EQ(shell->newGame().setup().playerName, shell == host.get() ? hostName : guestName);
        EXPECT_EQ(shell->choices().settings().playerName, shell->newGame().setup().playerName);
    }
}

// A peer that sends no names (an older game) is known by its realm's name.
TEST_F(TwoShells, AnUnnamedPartnerGoesByItsRealmsName) {
    startMatch();
    const std::string hostRealm = host->session().world().state.realm->name;
    EXPECT_EQ(host->session().link().playerNameOf(1), nullptr);
    EXPECT_EQ(guest->session().link().playerNameOf(0), nullptr);
    EXPECT_TRUE(shows(barAndStandings(*guest), hostRealm + " "));
}

// The end notice on the main menu wraps whole at any window width: no sentence of it is cut short.
TEST_F(TwoShells, TheEndNoticeShowsWhole) {
    startMatch();
    host->perform(Action::of(Action::Case::mainMenu));
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    ASSERT_TRUE(guest->notice());
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 720}}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
        Canvas canvas(pixels, width, height);
        // A text drawn cut short under the pointer leaves its whole text behind; none of the notice's does.
        for (int y = 0; y < height; y += 8) {
            guest->handle(MouseMoveEvent{Float2{static_cast<float>(width / 2), static_cast<float>(y)}, {}});
            guest->paint(canvas);
            ASSERT_FALSE(guest->menuPaint().cutText.found &&
                         guest->menuPaint().cutText.text == *guest->notice())
                << "cut at " << width << " x " << height;
        }
    }
}

TEST_F(TwoShells, ASavedMatchIsHostedAgain) {
    startMatch();
    host->perform(Action::of(Action::Case::mainMenu));
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    // The tick the shared match was saved at, read from the host's copy: a host that streams its ticks may
    // have played ahead of the last tick the guest confirmed, and behind the menu its world plays on.
    std::ifstream savedFile(folder / "host" / "shared-match.ostrel", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(savedFile), std::istreambuf_iterator<char>()};
    const std::int64_t savedTick = SaveGame::decode(saved)->state.tick;

    host->saving().refreshSaves();
    host->perform(Action::slot(Action::Case::loadSlot, "shared-match"));
    ASSERT_TRUE(host->overlay());
    EXPECT_EQ(host->overlay()->kind, GameShell::Overlay::Case::newGame);
    EXPECT_EQ(host->coop().connection(), 1);
    EXPECT_EQ(host->pages().menuTitles().front(), "Resume this match");
    host->coop().setPort(port);
    host->perform(Action::of(Action::Case::found));
    guest->perform(Action::of(Action::Case::newGame));
    guest->choices().choose(Choice::of(Choice::Case::connection), 2);
    guest->coop().setPort(port);
    guest->perform(Action::of(Action::Case::found));
    ASSERT_TRUE(frames([&] { return host->coop().joinedName() && guest->coop().remoteLobby(); }));
    EXPECT_EQ(host->notice(), "Player 2 joined from 127.0.0.1. Resume the Match starts the match.");
    ASSERT_TRUE(frames([&] {
        return !guest->pages().items().empty() && guest->pages().items().front().title == "Resume this match";
    }));

    host->perform(Action::of(Action::Case::found));
    ASSERT_EQ(host->screen(), Screen::playing);
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::playing; }));
    EXPECT_GE(guest->session().world().state.tick, savedTick) << "the guest plays on from the saved tick";
}

TEST_F(TwoShells, QuittingEndsTheMatchFirst) {
    startMatch();
    host->perform(Action::of(Action::Case::quit));
    EXPECT_TRUE(host->coop().shutDown(2.0));
    EXPECT_TRUE(fs::exists(folder / "host" / "shared-match.ostrel"));
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    EXPECT_EQ(guest->notice(), "The shared match ended: the other player left." + savedSentence);
}

TEST_F(TwoShells, DivergedWorldsEndTheMatchOnBothMachines) {
    startMatch();
    // The guest's world is broken behind the game's back, as a fault of the machine would.
    auto& world = const_cast<Simulation&>(guest->session().world());
    for (const std::int64_t id : world.state.workers.ids())
        world.state.workers.find(id)->pos.x += 0.5;
    ASSERT_TRUE(
        frames([&] { return host->screen() == Screen::mainMenu && guest->screen() == Screen::mainMenu; }));
    for (GameShell* shell : {host.get(), guest.get()}) {
        ASSERT_TRUE(shell->notice());
        EXPECT_TRUE(
            shell->notice()->starts_with("The shared match stopped: the two worlds diverged at tick "))
            << *shell->notice();
        EXPECT_TRUE(shell->notice()->ends_with(savedSentence)) << *shell->notice();
    }
}

TEST_F(TwoShells, ASilentPeerEndsTheMatchAfterTheTimeOut) {
    TestClockNetwork clock;
    host->coop().setNetwork(&clock);
    startMatch();
    // The guest falls silent: its frames stop, so no turn of it comes; the host's receive begins to wait.
    ASSERT_TRUE(frames(
        [&] {
            const auto& lockstep = host->session().link().lockstep();
            return lockstep && lockstep->waitingFor().value_or(0) > 0.2;
        },
        10, false));
    clock.now = 119.9;
    EXPECT_FALSE(frames([&] { return host->screen() == Screen::mainMenu; }, 0.3, false))
        << "the match waits out the whole time-out";
    clock.now = 120.0;
    ASSERT_TRUE(frames([&] { return host->screen() == Screen::mainMenu; }, 10, false));
    EXPECT_EQ(host->notice(),
              "The shared match ended: no word from the other player for 120 s." + savedSentence);
    EXPECT_TRUE(fs::exists(folder / "host" / "shared-match.ostrel"));
    // The guest, back, finds the match over.
    ASSERT_TRUE(frames([&] { return guest->screen() == Screen::mainMenu; }));
    EXPECT_EQ(guest->notice(), "The shared match ended: the other player left." + savedSentence);
}

TEST(CoopWords, ConnectionFailuresSpeakThePlayersWords) {
    using HostJoin::Failure;
    const std::string nothing =
        "Nothing is listening there: check the address and the port, and that the other player chose Host.";
    const std::string unreachable = "The host could not be reached: check the address, and that the other "
                                    "machine lets the game through its firewall.";
    const struct {
        Failure failure;
        std::string words;
    } cases[] = {
        {Failure::socket("connect", 111), nothing},
        {Failure::socket("connect", 10061), nothing},
        {Failure::socket("connect", 110), unreachable},
        {Failure::socket("connect", 10060), unreachable},
        {Failure::socket("connect", 113), unreachable},
        {Failure::socket("resolve farm.example", -2),
         "The name farm.example could not be found: check it, or type the host's address."},
        {Failure::socket("address 1.2.3", 22),
         "Type the host's name or its address as four numbers with dots, such as 192.168.1.20."},
        {Failure::hostBusy(), "That host is already playing a match."},
        {Failure::frameTooLarge(4294967280),
         "The other side does not answer as this game does: check the address and the port."},
        {Failure::socket("connect", 13), "Connection failed: socket(\"connect\", errno: 13)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellCoop::lobbyError(c.failure), c.words) << c.failure.text();
}

TEST(WorldHop, ABodyNeverRunsAfterTheHopIsClosed) {
    WorldHop hop;
    std::atomic<int> ran{0};
    std::promise<void> closed;
    std::thread lockstep([&, after = closed.get_future()] {
        hop.run([&] { ran += 1; });
        after.wait();
        hop.run([&] { ran += 10; }); // a late network result: skipped, on no thread
    });
    while (!hop.waitForWork(0.01)) {
    }
    EXPECT_EQ(hop.drain(), 1u);
    hop.close();
    closed.set_value();
    lockstep.join();
    EXPECT_EQ(ran.load(), 1);
}

} // namespace
} // namespace om
