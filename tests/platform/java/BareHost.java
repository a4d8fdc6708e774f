package org.tamahagane.test;

// A host class with none of the methods the game calls.
public class BareHost {}
