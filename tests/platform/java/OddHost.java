package org.tamahagane.test;

// A host class whose methods carry the right names but not the static "()V" shape, and one that
// throws.
public class OddHost {
  public static volatile int calls;

  public void showAdFull() { calls++; }
  public static void showAdchartboost(int times) { calls += times; }
  public static int showAdPopup() { return ++calls; }

  public static void showAdThrowing() {
    calls++;
    throw new IllegalStateException("the host failed");
  }
}
