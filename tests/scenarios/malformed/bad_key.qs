# expect-error: line 2: unknown key name 'Shift-Q'
key Enter Shift-Q
