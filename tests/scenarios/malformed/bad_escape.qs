# expect-error: line 2: bad \x escape
tnc-raw "\xZZ"
