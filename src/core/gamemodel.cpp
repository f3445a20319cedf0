/*
 * Runs one typing game at a time. start() sets the expected character from the chosen set's range
 * and order, and keyPressed() records each typed entry. When the difficulty lets a keystroke
 * submit, judgeEntry() and judge() compare the entry with the expected character. A correct entry
 * moves the forward or reverse index, or draws a new random index, and the game ends once the
 * correct count reaches endCount(). Each judged entry clears after a delay on the model's
 * StepScheduler, and m_entrySerial lets a late clear see that a newer entry or game has replaced
 * it.
 */
#include "gamemodel.h"

#include <QRandomGenerator>

namespace typinggame {

namespace {

struct SetRow
{
    CharacterSet set;
    SetRange range;
};

// Each range is {first, count}: Uppercase is indices 26-51 and NumberLine is 52-93.
constexpr SetRow sets[] = {
    {CharacterSet::Uppercase, {26, 26}},  // A-Z
    {CharacterSet::Lowercase, {0, 26}},   // a-z
    {CharacterSet::NumberLine, {52, 42}}, // ` ... =, ~ ... +, [ ... /, { ... ?
    {CharacterSet::All, {0, 94}},
};

// Forward positions at which the instructor shows a hint card.
struct HintRow
{
    int position;
    int card;
};

// Positions are forward indices reached after a correct entry. In a lowercase game, typing index 0
// moves the index to 1 and shows card 1.
constexpr HintRow hints[] = {
    {1, 1},  {3, 2},  {6, 3},  {8, 4},  {15, 5}, {26, 6}, // lowercase, and All from a
    {27, 1}, {29, 2}, {32, 3}, {34, 4}, {41, 5}, {52, 6}, // uppercase, and All from A
    {68, 7},                                              // the number sign
};

int uniformDraw(int low, int high)
{
    // bounded() excludes its upper bound, so high + 1 makes `high` a possible draw.
    return QRandomGenerator::global()->bounded(low, high + 1);
}

} // namespace

SetRange rangeOf(CharacterSet set)
{
    for (const SetRow &row : sets) {
        if (row.set == set)
            return row.range;
    }
    // A set missing from the table gets the range of All.
    return sets[3].range;
}

int hintCardAt(int position)
{
    for (const HintRow &row : hints) {
        if (row.position == position)
            return row.card;
    }
    return 0;
}

bool submits(Difficulty difficulty, KeyKind kind)
{
    return difficulty == Difficulty::Strict || kind == KeyKind::Space;
}

GameModel::GameModel(QObject *parent)
    : QObject(parent), m_generator(uniformDraw)
{
}

bool GameModel::choose(CharacterSet set, Order order)
{
    if (m_running)
        return false;
    m_set = set;
    m_order = order;
    return true;
}

bool GameModel::setCharacterSet(CharacterSet set)
{
    return choose(set, m_order);
}

bool GameModel::setOrder(Order order)
{
    return choose(m_set, order);
}

int GameModel::endCount() const
{
    // For example, a Lowercase game ends at 26 correct entries, and a random game of any set ends
    // at 200.
    return m_order == Order::Random ? randomGameLength : groupSize();
}

void GameModel::setGenerator(Generator generator)
{
    // An empty generator brings back the uniform default.
    m_generator = generator ? std::move(generator) : Generator(uniformDraw);
}

void GameModel::start()
{
    // A running game sends stopped() before the new game sends started().
    stop();
    m_steps.beginGame();
    m_running = true;
    m_completed = false;
    m_correct = 0;
    m_incorrect = 0;
    m_entry = -1;
    m_entryJudged = false;
    // A new serial makes any clear left pending from the last game do nothing.
    ++m_entrySerial;
    m_forwardIndex = 0;
    m_reverseIndex = 93;

    const SetRange range = rangeOf(m_set);
    int first = -1;
    switch (m_order) {
    case Order::Forward:
        first = m_forwardIndex = range.first;
        break;
    case Order::Reverse:
        first = m_reverseIndex = range.last();
        break;
    case Order::Random:
        // If every draw misses, the expected character stays -1 and judgeEntry() returns None for
        // the whole game.
        first = drawRandom(-1);
        if (first >= 0)
            m_randomIndex = first;
        break;
    }
    const int previous = m_expected;
    m_expected = first;
    emit started();
    emit entryChanged(-1);
    emit expectedChanged(previous, m_expected);
    emit countsChanged(m_correct, m_incorrect);
}

void GameModel::stop()
{
    if (!m_running)
        return;
    m_running = false;
    emit stopped();
}

Judgement GameModel::keyPressed(KeyKind kind, int index)
{
    if (!m_running)
        return Judgement::None;
    // Only character keys with an index from 0 to 93 replace the entry. The new serial stops the
    // previous entry's pending clear.
    if (kind == KeyKind::Character && index >= 0 && index < 94) {
        m_entry = index;
        m_entryJudged = false;
        ++m_entrySerial;
        emit entryChanged(m_entry);
    }
    if (!submits(m_difficulty, kind))
        return Judgement::None;
    return judgeEntry();
}

Judgement GameModel::judgeEntry()
{
    if (!m_running || m_entry < 0 || m_entryJudged || m_expected < 0)
        return Judgement::None;
    // The result is taken here because judge() can move the expected character.
    const bool correct = m_entry == m_expected;
    judge();
    return correct ? Judgement::Correct : Judgement::Wrong;
}

void GameModel::judge()
{
    m_entryJudged = true;
    if (m_entry == m_expected) {
        correctEntry();
        return;
    }
    ++m_incorrect;
    emit judged(false, m_entry);
    emit countsChanged(m_correct, m_incorrect);
    scheduleClear();
}

void GameModel::correctEntry()
{
    const int typed = m_expected;
    ++m_correct;
    // The end is checked before the index moves. On the 26th correct entry of a Lowercase game,
    // the expected character stays on index 25.
    const bool last = m_correct >= endCount();
    emit judged(true, typed);

    if (!last) {
        switch (m_order) {
        case Order::Forward:
            moveExpected(++m_forwardIndex);
            break;
        case Order::Reverse:
            moveExpected(--m_reverseIndex);
            break;
        case Order::Random:
            // The current index is the fallback, so a failed draw repeats the same character.
            m_randomIndex = drawRandom(m_randomIndex);
            moveExpected(m_randomIndex);
            break;
        }
    }
    if (m_order != Order::Random)
        emit characterCompleted(typed);
    emit countsChanged(m_correct, m_incorrect);
    if (m_order == Order::Forward) {
        // The index advances only while the game goes on, so position 26 is reached only in an All
        // game.
        if (const int card = hintCardAt(m_forwardIndex))
            emit hintDue(card);
    }
    // The final entry stays on screen, since no clear is scheduled for it.
    if (last)
        endGame();
    else
        scheduleClear();
}

void GameModel::moveExpected(int next)
{
    const int previous = m_expected;
    m_expected = next;
    emit expectedChanged(previous, next);
}

void GameModel::endGame()
{
    // The entry of the last character stays; no clear is scheduled.
    m_running = false;
    m_completed = true;
    emit ended();
}

// Draws from the set until a value falls inside it; after too many misses
// the expected character stays `fallback`.
int GameModel::drawRandom(int fallback)
{
    const SetRange range = rangeOf(m_set);
    for (int attempt = 0; attempt < maxRandomDraws; ++attempt) {
        // The generator's result is checked again, since a custom generator may return values
        // outside the range.
        const int r = m_generator(range.first, range.last());
        if (range.contains(r))
            return r;
    }
    return fallback;
}

// Clears the entry after the delay, unless another entry has been typed in
// the meantime or another game has begun.
void GameModel::scheduleClear()
{
    // The serial is captured now so the delayed step can tell whether its entry is still the
    // current one.
    const int serial = m_entrySerial;
    m_steps.after(m_clearDelayMs, [this, serial] {
        if (serial != m_entrySerial || m_entry < 0)
            return;
        m_entry = -1;
        emit entryChanged(-1);
    });
}

} // namespace typinggame
