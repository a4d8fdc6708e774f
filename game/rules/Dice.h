// The chance decisions the rules make, and the one seam every random draw goes through.
#pragma once

// The game answers a rule's chances from the shared generator; tests answer them from a script, so the
// order and the chances of a roll can be checked exactly.
class Dice {
 public:
  virtual ~Dice() = default;
  virtual bool roll(float percent) = 0;        // true with a chance of about percent %
  virtual int uniformInt(int lo, int hi) = 0;  // both bounds included
};

// The run's dice: percentage rolls by rollPercent, integer draws from the shared generator.
Dice& sharedDice();
// True with a chance of about p percent: r drawn from [0.01, 100.1) and compared with p.
bool rollPercent(float p);
// A real in [0, 1) from two successive 32-bit draws of the shared generator, the first one low.
double unitFromTwoDraws();
