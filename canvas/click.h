// The button that started the current tool, for the tools that answer both.
#pragma once

class CurrentClick {
 public:
  int z;
  void Set(int _z);
  void Get(int& _z);
};

extern CurrentClick __gz;
