#pragma once
// The typing game without its window: the choice of character set and
// order, the difficulty, the expected character, the judging of entries,
// the counts, the completed characters, the end of a game and the hints.
//
// The window observes the model through its signals and draws what they
// say; it hands every keystroke to keyPressed(). Characters are character
// indices (0-93, see charactermodel.h); -1 means none.

#include "stepscheduler.h"

#include <QObject>

#include <functional>

namespace typinggame {

enum class CharacterSet { Uppercase, Lowercase, NumberLine, All };
enum class Order { Forward, Reverse, Random };
enum class Difficulty { Soft, Strict };

// What a keystroke is to the game: a character key, the space bar, or any
// other key (Shift, arrows, ...).
enum class KeyKind { Character, Space, Other };

enum class Judgement { None, Correct, Wrong };

// A set is one run of consecutive character indices.
struct SetRange
{
    int first;
    int count;
    int last() const { return first + count - 1; }
    bool contains(int index) const { return index >= first && index <= last(); }
};

SetRange rangeOf(CharacterSet set);

constexpr int randomGameLength = 200; // correct entries that end a random game
constexpr int maxRandomDraws = 100001;
constexpr int defaultClearDelayMs = 100;

// The hint card (1-7) shown when the forward position reaches `position`,
// or 0 for none.
int hintCardAt(int position);

// Whether a keystroke hands the entry to the judge: in the soft difficulty
// the space bar, in the strict one every key.
bool submits(Difficulty difficulty, KeyKind kind);

class GameModel : public QObject
{
    Q_OBJECT

public:
    // Draws a character index, meant to lie in [low, high]; values outside
    // are skipped. The default draws uniformly from a generator seeded from
    // the system, so every launch plays a different sequence.
    using Generator = std::function<int(int low, int high)>;

    explicit GameModel(QObject *parent = nullptr);

    // --- the choice: refused (false) while a game runs
    bool choose(CharacterSet set, Order order);
    bool setCharacterSet(CharacterSet set);
    bool setOrder(Order order);
    CharacterSet characterSet() const { return m_set; }
    Order order() const { return m_order; }
    int groupSize() const { return rangeOf(m_set).count; }
    // Correct entries that end the game: the set's size, 200 in random order.
    int endCount() const;

    // The difficulty can change at any time, also during a game.
    void setDifficulty(Difficulty difficulty) { m_difficulty = difficulty; }
    Difficulty difficulty() const { return m_difficulty; }

    void setGenerator(Generator generator);
    // Delay after a judged entry before the entry clears.
    void setClearDelay(int ms) { m_clearDelayMs = ms; }

    // --- a game
    // Starts a new game (a running one is stopped first): counts zero, no
    // character completed, the first character of the set and order.
    void start();
    // Stops the running game; nothing happens without one.
    void stop();

    bool isRunning() const { return m_running; }
    bool isCompleted() const { return m_completed; } // the last game reached its end
    int expected() const { return m_expected; }
    int entry() const { return m_entry; }
    int correctCount() const { return m_correct; }
    int incorrectCount() const { return m_incorrect; }
    int forwardIndex() const { return m_forwardIndex; }
    int reverseIndex() const { return m_reverseIndex; }
    int randomIndex() const { return m_randomIndex; }

    // A keystroke while the window has the keyboard. A character key writes
    // its character as the entry (replacing the one before); a keystroke that
    // submits (see submits()) judges the entry, once: an entry already judged
    // is not judged again.
    Judgement keyPressed(KeyKind kind, int index = -1);
    // Judges the entry now, as a submitting keystroke does: once, and only
    // with an entry typed in a running game.
    Judgement judgeEntry();

    // Delayed steps of this model's games; the window schedules its own
    // game steps (the play-again question, closing waves) here too.
    StepScheduler &steps() { return m_steps; }

signals:
    void started();
    void stopped();               // by stop(), or by a start during a game
    void ended();                 // the set is done
    // The expected character moved (also when a random draw repeats it).
    void expectedChanged(int previous, int current);
    void entryChanged(int index); // typed, or -1 when cleared
    // An entry was judged; `index` is the character typed. Sent before the
    // expected character moves on.
    void judged(bool correct, int index);
    // A character of a forward or reverse game typed right, once: the
    // window draws it completed. A random game completes none.
    void characterCompleted(int index);
    void countsChanged(int correct, int incorrect);
    void hintDue(int card);

private:
    void judge();
    void correctEntry();
    void moveExpected(int next);
    void endGame();
    int drawRandom(int fallback);
    void scheduleClear();

    CharacterSet m_set = CharacterSet::All;
    Order m_order = Order::Forward;
    Difficulty m_difficulty = Difficulty::Soft;
    Generator m_generator;
    int m_clearDelayMs = defaultClearDelayMs;

    bool m_running = false;
    bool m_completed = false;
    int m_expected = -1;
    int m_entry = -1;
    bool m_entryJudged = false;
    int m_entrySerial = 0;        // numbers the entries, so a clear finds its own
    int m_correct = 0;
    int m_incorrect = 0;
    int m_forwardIndex = 0;
    int m_reverseIndex = 93;
    int m_randomIndex = 0;

    StepScheduler m_steps;
};

} // namespace typinggame
