// A picture button with up to three looks (normal, depressed, highlighted),
// each read from its PCX file whenever it is drawn.
#pragma once

class Icon {
 public:
  char* Img;   // normal picture's file name, or null
  char* dImg;  // depressed picture's file name, or null
  char* tImg;  // highlighted picture's file name, or null
  int Left, Top, Right, Bottom;
  unsigned char Depressed;
  int IconIndex;

  static int Counter;
  static Icon* CurrentDepressed;

  Icon();
  Icon(int _Left, int _Top, int _XSize, int _YSize);
  ~Icon();
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  // The rectangle reaches _XSize and _YSize beyond the corner, inclusive.
  unsigned char Init(int _Left, int _Top, int _XSize, int _YSize);
  // Slot 0 normal, 1 depressed, 2 highlighted; keeps a 32-byte copy.
  unsigned char AddImage(const char* FileName, int WhichImg);
  // 1 when a picture was put on the screen.
  unsigned char Draw(int Choice, unsigned char OnlyClk);
  unsigned char Range(unsigned x, unsigned y);
  unsigned char QueryState();
  int GetIndex();
};
