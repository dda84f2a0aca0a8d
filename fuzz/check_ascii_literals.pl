#!/usr/bin/perl
# check_ascii_literals.pl SRC_DIR FILE...
# Fails (naming file and line) when a C++ source, or a project header it includes from SRC_DIR, holds a byte
# above 0x7F outside a comment. Prints every file it checked, one per line, for CMake to watch.
# Only comments are removed; strings and character literals are matched first so that "//" inside a literal
# is never taken for a comment. Anything left over counts, so a misreading can only report too much.
use strict;
use warnings;

my ($src, @queue) = @ARGV;
my (%seen, @bad);
while (defined(my $file = shift @queue)) {
    next if $seen{$file}++;
    open(my $fh, '<:raw', $file) or die "cannot read $file: $!\n";
    local $/;
    my $text = <$fh>;
    close $fh;
    for my $inc ($text =~ /^\s*#\s*include\s+"([^"]+)"/mg) {
        (my $dir = $file) =~ s{/[^/]*$}{};
        $dir = "." if $dir eq $file;
        if (-f "$dir/$inc") {
            push @queue, "$dir/$inc";
        } elsif (-f "$src/$inc") {
            push @queue, "$src/$inc";
        }
    }
    # Keep the line structure so that reported line numbers stay right.
    $text =~ s{(R"([^()\\\s]{0,16})\(.*?\)\2"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')|//[^\n]*|/\*(.*?)\*/}
              {defined $1 ? $1 : (defined $3 ? ($3 =~ tr/\n//cdr) : "")}gse;
    my $line = 0;
    for (split /\n/, $text, -1) {
        ++$line;
        push @bad, "$file:$line" if /[\x80-\xFF]/;
    }
}
print "$_\n" for sort keys %seen;
if (@bad) {
    print STDERR "$_\n" for @bad;
    exit 1;
}
exit 0;
