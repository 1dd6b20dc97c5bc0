#pragma once
// A counter raised for the lifetime of a hold: the state it stands for lasts while any hold lives,
// and ends with the last one however the scope is left.

namespace designer {

class [[nodiscard]] TCountedHold {
public:
    explicit TCountedHold(int& count) : count_(count) { ++count_; }
    ~TCountedHold() { --count_; }
    TCountedHold(const TCountedHold&) = delete;
    TCountedHold& operator=(const TCountedHold&) = delete;

private:
    int& count_;
};

} // namespace designer
